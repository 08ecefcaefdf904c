#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT
# Builds the downloads of the committed HEAD twice and checks that they are the
# same bytes: the amd64 .deb (preset default + cpack), the Windows program and
# its zip (preset windows), the web site (preset web), each with its SHA256SUMS.
# The two builds run from two clones at different paths, with umask 022 and
# 077, the second one dated years ahead by faketime. Where two artefacts differ,
# diffoscope's report says where; any artefact that holds the build's path fails
# too. Uncommitted changes are not built: commit first.
# Usage: tools/check-reproducible.sh [--only deb|windows|web]... [WORK_DIR]
#        (WORK_DIR default: a new folder in /tmp, removed at the end unless something differs)
set -euo pipefail
parts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --only) parts+=("$2"); shift 2 ;;
    *) break ;;
  esac
done
[ ${#parts[@]} -gt 0 ] || parts=(deb windows web)
has() { [[ " ${parts[*]} " == *" $1 "* ]]; }
cd "$(dirname "$0")/.."
repo=$(pwd)
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "note: uncommitted changes are not part of this check (it builds $commit)"
fi
for tool in diffoscope faketime dpkg-deb unzip; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (tools/install-deps.sh test)"; exit 2; }
done
keep=${1:+yes}
work=${1:-$(mktemp -d /tmp/polyroot-repro.XXXXXX)}
mkdir -p "$work"
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
jobs=${REPRO_JOBS:-2}

# build DIR UMASK [faketime offset]
build() {
  local dir=$1 mask=$2 fake=${3:-}
  local run=(nice -n 10)
  [ -z "$fake" ] || run+=(faketime -f "$fake")
  (
    umask "$mask"
    rm -rf "$dir"
    git clone -q --no-checkout "$repo" "$dir"
    git -C "$dir" checkout -q --detach "$commit"
    cd "$dir"
    if has deb; then
      "${run[@]}" cmake --preset default
      "${run[@]}" cmake --build --preset default -j "$jobs"
      (cd build/default && "${run[@]}" cpack -G DEB)
    fi
    if has windows; then
      "${run[@]}" cmake --preset windows
      "${run[@]}" cmake --build --preset windows -j "$jobs" --target windows_zip
    fi
    if has web; then
      "${run[@]}" cmake --preset web
      "${run[@]}" cmake --build --preset web -j "$jobs" --target web_site
    fi
  ) > "$dir.log" 2>&1 || { echo "build in $dir failed; its log:"; tail -40 "$dir.log"; exit 1; }
}

a=$work/a/polyroot
b=$work/second-build-in-a-longer-folder/polyroot
mkdir -p "$(dirname "$a")" "$(dirname "$b")"
echo "== reproducible: building $commit in $a (umask 022)"
t0=$(date +%s)
build "$a" 022
t1=$(date +%s)
echo "   $((t1 - t0)) s"
echo "== reproducible: building $commit in $b (umask 077, clock +3 years)"
build "$b" 077 "+1100d"
t2=$(date +%s)
echo "   $((t2 - t1)) s"

artefacts=()
has deb && artefacts+=(build/default/polyroot_1.0.0_amd64.deb build/default/SHA256SUMS)
has windows && artefacts+=(build/windows/win32/polyroot.exe build/windows/polyroot-1.0.0-windows-x86_64.zip
                           build/windows/SHA256SUMS)
has web && artefacts+=(build/web/site)
fail=0
for art in "${artefacts[@]}"; do
  if [ ! -e "$a/$art" ] || [ ! -e "$b/$art" ]; then
    echo "FAIL $art: not built"; fail=1; continue
  fi
  if [ -d "$a/$art" ]; then
    # A folder: the same names, modes and contents.
    same=yes
    diff <(cd "$a/$art" && find . -printf '%y %m %p\n' | LC_ALL=C sort) \
         <(cd "$b/$art" && find . -printf '%y %m %p\n' | LC_ALL=C sort) >/dev/null || same=no
    diff -r -q "$a/$art" "$b/$art" >/dev/null || same=no
  else
    same=yes
    cmp -s "$a/$art" "$b/$art" || same=no
  fi
  if [ $same = yes ]; then
    echo "same $art"
  else
    fail=1
    report=$work/diffoscope-$(echo "$art" | tr / _).txt
    diffoscope --text "$report" --exclude-directory-metadata=recursive "$a/$art" "$b/$art" >/dev/null 2>&1 || true
    echo "FAIL $art differs between the two builds; diffoscope (first lines of $report):"
    head -60 "$report" | sed 's/^/   /'
  fi
done

# No build path in anything shipped: the packages unpacked, the site as it is.
unpacked=$work/unpacked
rm -rf "$unpacked" && mkdir -p "$unpacked"
has deb && dpkg-deb -R "$a/build/default/polyroot_1.0.0_amd64.deb" "$unpacked/deb"
has windows && unzip -q "$a/build/windows/polyroot-1.0.0-windows-x86_64.zip" -d "$unpacked/zip"
has web && cp -r "$a/build/web/site" "$unpacked/site"
leaks=$(grep -r -a -l -F -e "$work" -e "$repo" "$unpacked" || true)
if [ -n "$leaks" ]; then
  fail=1
  echo "FAIL build paths in:"; echo "$leaks" | sed "s|^$unpacked/|   |"
else
  echo "no build paths in the unpacked downloads (${parts[*]})"
fi

sums_files=()
has deb && sums_files+=(build/default/SHA256SUMS)
has windows && sums_files+=(build/windows/SHA256SUMS)
has web && sums_files+=(build/web/site/SHA256SUMS)
for sums in "${sums_files[@]}"; do
  (cd "$(dirname "$a/$sums")" && sha256sum --quiet -c SHA256SUMS) || { echo "FAIL $sums does not check"; fail=1; }
done

echo "== reproducible: $((t2 - t0)) s for both builds"
if [ $fail -ne 0 ]; then
  [ -n "$keep" ] || { keep=yes; trap - EXIT; echo "builds and reports kept in $work"; }
  exit 1
fi
echo "== reproducible: every artefact is the same in both builds"
