#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Tries the README's two commands as a newcomer on a fresh machine would: makes a
# fresh minimal Debian root of RELEASE (debootstrap minbase from this machine's
# Debian mirror, with the registries' certificates copied in and nothing else),
# puts the tree in it and runs, as root inside it, the README's run command (the
# program must still be running 20 s after it starts, under xvfb-run), then its
# test command. Prints each stage's time. Not part of CI: a fresh root installs
# for 15 to 45 minutes.
#
# Usage: tools/test-in-root.sh RELEASE [--clone] [--keep] [COMMIT]
#   RELEASE  bookworm (Debian 12) or trixie (Debian 13)
#   COMMIT   what to test (default HEAD); given as an export without .git, or
#            with --clone as a git clone (git installed in the root first)
#   --keep   leave the root (its path is printed) instead of removing it
# Needs debootstrap, and root.
set -euo pipefail
cd "$(dirname "$0")/.."
release=${1:?usage: tools/test-in-root.sh RELEASE [--clone] [--keep] [COMMIT]}
shift
clone=0 keep=0 commit=HEAD
for a in "$@"; do
  case $a in
    --clone) clone=1 ;;
    --keep) keep=1 ;;
    *) commit=$a ;;
  esac
done
commit=$(git rev-parse --verify "$commit^{commit}")  # a fixed commit, whatever HEAD becomes meanwhile

mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 'Component: main' 'Origin: Debian' \
           | grep -v -- '-security' | head -n 1)
[ -n "$mirror" ] || { echo "no Debian mirror in apt's sources" >&2; exit 1; }

# The README's commands, read from it: what a newcomer copies.
readme_command() {
  awk -v h="$1" 'index($0, h) == 1 { found = 1; next } found && /^    [^ ]/ { sub(/^    /, ""); print; exit }' README.md
}
run_command=$(readme_command '## Run it')
test_command=$(readme_command '## Test it')
[ -n "$run_command" ] && [ -n "$test_command" ] || { echo "README.md: no run or test command found" >&2; exit 1; }

work=$(mktemp -d /var/tmp/polyroot-"$release".XXXXXX)
root=$work/root
mounts=()
stages=()
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt "$@"
}
stop_root_processes() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill -9 "${p#/proc/}" 2>/dev/null || true
  done
}
cleanup() {
  stop_root_processes
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
  done
  if [ "$keep" = 1 ]; then
    echo "the root stays at $root"
  elif findmnt -rn -o TARGET | grep -q "^$work/"; then
    echo "mounts left under $work; not removing it" >&2  # never delete through /dev
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
stage() {  # stage NAME SECONDS
  stages+=("$(printf '%-34s %6d s' "$1" "$2")")
  echo "== $1: $2 s"
}

t=$(date +%s)
echo "== debootstrap --variant=minbase $release ($mirror) into $root"
debootstrap --variant=minbase "$release" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 \
  || { tail -20 "$work/debootstrap.log"; exit 1; }
mkdir -p "$root/usr/local/share/ca-certificates" "$root/etc/ssl/certs"
cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"; mounts+=("$root/proc")
mount -t sysfs sysfs "$root/sys"; mounts+=("$root/sys")
mount --bind /dev "$root/dev"; mounts+=("$root/dev")
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"; mounts+=("$root/dev/pts")
mount -t tmpfs tmpfs "$root/dev/shm"; mounts+=("$root/dev/shm")
stage "fresh $release root" $(($(date +%s) - t))

src=$root/root/polyroot
if [ "$clone" = 1 ]; then
  in_root apt-get update -qq >/dev/null
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git ca-certificates \
    >"$work/git.log" 2>&1 || { tail -20 "$work/git.log"; exit 1; }
  git clone -q --no-local . "$src"
  git -C "$src" checkout -q --detach "$(git rev-parse "$commit")"
  how="a git clone"
else
  mkdir -p "$src"
  git archive "$commit" | tar -x -C "$src"
  how="an export without .git"
fi
echo "== $(git rev-parse --short "$commit") as $how in /root/polyroot"

program_in_root() {  # the program's pid, once it runs inside the root
  local p
  for p in $(pgrep -x polyroot); do
    [ "$(readlink "/proc/$p/root" 2>/dev/null)" = "$root" ] && { echo "$p"; return 0; }
  done
  return 1
}
t=$(date +%s)
echo "== run command: $run_command"
in_root bash -c "cd /root/polyroot && $run_command" >"$work/run.log" 2>&1 &
runner=$!
program=""
while kill -0 "$runner" 2>/dev/null; do
  program=$(program_in_root) && break
  sleep 1
done
[ -n "$program" ] || { tail -30 "$work/run.log"; echo "the run command ended before the program started" >&2; exit 1; }
stage "run command: install and build" $(($(date +%s) - t))
sleep 20
kill -0 "$program" 2>/dev/null || { tail -30 "$work/run.log"; echo "the program did not keep running for 20 s" >&2; exit 1; }
echo "== the program is still running 20 s after it started; closing it"
kill "$program"
wait "$runner" || true

t=$(date +%s)
echo "== test command: $test_command"
set +e
in_root bash -c "cd /root/polyroot && $test_command" 2>&1 | tee "$work/test.log"
status=${PIPESTATUS[0]}
set -e
stage "test command (status $status)" $(($(date +%s) - t))

echo
echo "== $release, $(git rev-parse --short "$commit") as $how: stage times"
printf '%s\n' "${stages[@]}"
sed -n '/^== stage times$/,$p' "$work/test.log"
exit "$status"
