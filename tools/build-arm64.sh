#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Builds the whole program for 64-bit ARM Linux (arm64) on an x86-64 Debian 12
# machine, runs the solver and window tests under qemu-user (the window on Qt's
# offscreen platform), checks the Debian package and leaves it in build/arm64,
# then installs it into a fresh arm64 Debian 12 root and opens its window there.
#
# It changes the system: it adds the arm64 architecture to dpkg and installs
# Debian's arm64 Qt beside the amd64 one (multi-arch). tools/test-all.sh never
# does this; it tests the solver alone for arm64 with the cross compiler's own
# libraries.
# Usage: tools/build-arm64.sh [BUILD_DIR]   (default build/arm64)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/arm64}
apt=(apt-get -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600)
arm64_pkgs=(qt6-base-dev:arm64)

cat <<MSG
== build-arm64.sh changes this system:
   dpkg --add-architecture arm64      (apt then also reads the arm64 package lists)
   apt-get install ${arm64_pkgs[*]}   (Debian's arm64 Qt 6 and the libraries it needs,
                                       installed beside the amd64 ones)
   and, for amd64, what tools/install-deps.sh test installs (the cross compiler and qemu-user among it).
   binfmt_misc: qemu-aarch64 registered if it is not (tools/arm64-install-test.sh says how to undo)
   To undo: apt-get purge '~rarm64' && dpkg --remove-architecture arm64
MSG

bash tools/install-deps.sh test

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "== dpkg --add-architecture arm64"
  dpkg --add-architecture arm64
  apt-get update -qq -o DPkg::Lock::Timeout=600
fi
missing=()
for p in "${arm64_pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "== apt-get install ${missing[*]}"
  [ -n "$(find /var/lib/apt/lists -name '*binary-arm64_Packages*' -print -quit)" ] \
    || apt-get update -qq -o DPkg::Lock::Timeout=600
  # gdk-pixbuf's arm64 post-install step tries to run an arm64 tool and prints
  # "Exec format error"; that is harmless.
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "${missing[@]}"
fi

echo "== configure and build for arm64 in $build"
# qemu looks up the loader and libraries from / : the arm64 Qt and C++ libraries
# that multi-arch installed.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
  -DPOLYROOT_QEMU_LD_PREFIX=/ -DQT_HOST_PATH=/usr \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DPOLYROOT_WITH_BENCH=OFF -DPOLYROOT_WERROR=ON \
  -DPOLYROOT_HARDENING=ON
cmake --build "$build" -j2

echo "== solver, window and shell tests under qemu-user; package check"
# The end-to-end tests drive the program in an X server with python: not here.
ctest --test-dir "$build" -L 'solver|gui|packaging' --output-on-failure -j2

echo "== arm64 Debian package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/polyroot_*_arm64.deb)
dpkg-deb -f "$deb" Package Version Architecture Depends
echo "built $deb"

echo "== the arm64 package installed with apt into a fresh arm64 Debian 12, its window opened"
bash tools/arm64-install-test.sh "$deb" "$build/installed-window.png"
