#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT
# Installs an arm64 polyroot .deb the way a user of 64-bit ARM Debian would
# (apt-get install, dependencies from the archive) into a fresh arm64 root, and
# starts the installed program there against an X server of this machine: its
# window must appear, and it must end with status 0 when closed.
#
# The root is made by debootstrap --foreign and finished under qemu-user: arm64
# programs run through binfmt_misc (qemu-aarch64 with the F flag, so that it
# works inside the root). If the kernel has no entry for it, this script mounts
# binfmt_misc and registers Debian's (from /usr/share/binfmts/qemu-aarch64); the
# entry stays (undo: echo -1 > /proc/sys/fs/binfmt_misc/qemu-aarch64).
# A fresh root every run, removed at the end; nothing in it is reused.
# Usage: tools/arm64-install-test.sh polyroot_X_arm64.deb [SCREENSHOT.png]
set -euo pipefail
deb=$(realpath "$1")
shot=${2:-}
cd "$(dirname "$0")/.."

binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  echo "== mount binfmt_misc"
  mount -t binfmt_misc binfmt_misc "$binfmt"
fi
if [ ! -e "$binfmt/qemu-aarch64" ]; then
  echo "== register qemu-aarch64 with binfmt_misc (flags F and P, Debian's magic)"
  def=/usr/share/binfmts/qemu-aarch64
  field() { awk -v k="$1" '$1 == k { print $2 }' "$def"; }
  flags=""
  [ "$(field fix_binary)" = yes ] && flags+=F
  [ "$(field preserve)" = yes ] && flags+=P
  case $flags in *F*) ;; *) echo "$def has no fix_binary: the root could not find qemu" >&2; exit 1 ;; esac
  printf ':qemu-aarch64:M:%s:%s:%s:%s:%s' "$(field offset)" "$(field magic)" "$(field mask)" \
    "$(field interpreter)" "$flags" >"$binfmt/register"
fi
grep -qx enabled "$binfmt/qemu-aarch64" || { echo "binfmt_misc: qemu-aarch64 is disabled" >&2; exit 1; }

# This machine's Debian archive, as apt sees it (every suite: point releases and security too).
mapfile -t sources < <(apt-get indextargets --format 'deb $(REPO_URI) $(RELEASE) $(COMPONENT)' \
                         'Created-By: Packages' 'Origin: Debian' | sort -u)
# The root is of this machine's release, which the package was built on.
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' "Codename: $release" \
           'Component: main' 'Origin: Debian' | head -n 1)
[ -n "$mirror" ] || { echo "no $release main in apt's sources" >&2; exit 1; }

work=$(mktemp -d /var/tmp/polyroot-arm64.XXXXXX)
root=$work/root
mounts=()
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
  done
  # Never delete through a mount that is still there (/dev, the X socket).
  if findmnt -rn -o TARGET | grep -q "^$work/"; then
    echo "mounts left under $work; not removing it" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
bind() { mkdir -p "$root$2"; mount "${@:3}" --bind "$1" "$root$2"; mounts+=("$root$2"); }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

t0=$(date +%s)
echo "== debootstrap --foreign --arch=arm64 --variant=minbase $release ($mirror)"
debootstrap --foreign --arch=arm64 --variant=minbase "$release" "$root" "$mirror" >"$work/first.log" 2>&1 \
  || { tail -20 "$work/first.log"; exit 1; }
cp /usr/bin/qemu-aarch64-static "$root/usr/bin/"
echo "== second stage under qemu-user"
chroot "$root" /debootstrap/debootstrap --second-stage >"$work/second.log" 2>&1 \
  || { tail -20 "$work/second.log"; exit 1; }
t1=$(date +%s)
[ "$(in_root dpkg --print-architecture)" = arm64 ] || { echo "the root is not arm64" >&2; exit 1; }

mount -t proc proc "$root/proc"; mounts+=("$root/proc")
bind /dev /dev
cp /etc/resolv.conf "$root/etc/resolv.conf"
printf '%s\n' "${sources[@]}" >"$root/etc/apt/sources.list"
cp "$deb" "$root/tmp/"
echo "== apt-get install ./$(basename "$deb") in the arm64 root"
{
  in_root apt-get update -qq
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")"
} >"$work/install.log" 2>&1 || { tail -30 "$work/install.log"; exit 1; }
t2=$(date +%s)
in_root dpkg-query -W -f='${Package} ${Version} ${Architecture} ${Status}\n' polyroot
file -L "$root/usr/bin/polyroot" | grep -q 'ARM aarch64' || { echo "the installed program is not arm64" >&2; exit 1; }

echo "== the installed program's window on this machine's X server"
bind /tmp/.X11-unix /tmp/.X11-unix
check_window() {
  set -euo pipefail
  in_root env DISPLAY="$DISPLAY" /usr/bin/polyroot >"$work/run.log" 2>&1 &
  local prog=$! win="" i
  for i in $(seq 240); do
    win=$(xdotool search --onlyvisible --name '高次方程式' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    kill -0 "$prog" 2>/dev/null || { echo "the program ended before showing its window:" >&2; cat "$work/run.log" >&2; return 1; }
    sleep 0.5
  done
  [ -n "$win" ] || { echo "no window after 120 s" >&2; kill "$prog"; return 1; }
  xwininfo -id "$win" | grep -E 'xwininfo|Width|Height|Map State'
  sleep 1
  [ -z "$shot" ] || import -window root "$shot"
  wmctrl -i -c "$win"  # as the close box does
  for i in $(seq 60); do kill -0 "$prog" 2>/dev/null || break; sleep 0.5; done
  if kill -0 "$prog" 2>/dev/null; then echo "the program did not end when closed" >&2; kill "$prog"; return 1; fi
  wait "$prog" || { echo "the program ended with status $?" >&2; cat "$work/run.log" >&2; return 1; }
  echo "window shown, closed, exit status 0"
}
export -f check_window in_root
export root work shot
bash tools/with-desktop.sh bash -c check_window
t3=$(date +%s)
echo "== arm64 root: debootstrap $((t1 - t0)) s, apt-get install $((t2 - t1)) s, window $((t3 - t2)) s"
