#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Installs what building, running and testing need, from Debian's packages (12 or 13):
# every name below exists in both releases, but for FLINT/Arb's, which arb_package picks.
# Usage: tools/install-deps.sh [run|test|windows]   (default: test, which includes run and windows)
# The web tools need the Node.js that web/package.json's "engines" names (Debian 12's
# nodejs is enough); with "test" the node on PATH is checked against it.
set -euo pipefail
what=${1:-test}

run_pkgs=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins
  fonts-vlgothic            # metric-compatible Japanese gothic for the window font
  xvfb xauth                # xvfb-run, for machines without a display
  python3                   # the build's generators (form/formgen.py)
)
# The solver's tests for other processors: arm64 under qemu-user (the cross
# compiler brings its own arm64 libraries) and WebAssembly under node.
port_pkgs=(g++-aarch64-linux-gnu qemu-user-static googletest emscripten nodejs)
test_pkgs=(
  libgtest-dev libbenchmark-dev libboost-math-dev libboost-dev
  clang libclang-rt-dev     # libFuzzer and the sanitizer runtimes (the default clang's)
  openbox xdotool x11-utils x11-xserver-utils wmctrl imagemagick fonts-dejavu-core
  dbus at-spi2-core python3-pyatspi   # reading the window over AT-SPI
  python3-xlib              # the end-to-end monkey's input, sent by XTEST without a process per action
  desktop-file-utils appstream dpkg-dev file
  clang-format reuse        # the format and licence checks (ctest -L format)
  lintian devscripts man-db # the package's policy, hardening and manual page checks
  python3
  libmpfr-dev               # second reference of the extended format in the differential tests
  python3-numpy             # benchmark only: numpy.roots beside the exact roots (bench/roots_peers.py)
  # the web edition: its browser, the font subsetter (WOFF2 needs brotli)
  chromium python3-fonttools python3-brotli
  # builds made twice and compared; the arm64 package installed into an arm64 root
  diffoscope faketime unzip debootstrap
)
# The Windows program: cross compiler, Wine to run it and its tests, and the
# gothic that stands in for the window font under Wine.
windows_pkgs=(g++-mingw-w64-x86-64 wine wine64 fonts-horai-umefont xvfb openbox xdotool x11-utils wmctrl
              imagemagick python3 googletest binutils)
# npm for the web edition's tools, unless node came with its own
command -v npm > /dev/null || test_pkgs+=(npm)
# Benchmark only (bench/roots_peers): FLINT/Arb's certified roots beside the exact
# roots. The one name that differs between the releases: Debian 12 packages Arb
# apart (libflint-arb-dev); Debian 13 has no such package (a name other packages
# only mention), its libflint-dev (FLINT 3) carries Arb.
arb_package() {
  local info
  info=$(apt-cache show --no-all-versions libflint-dev 2>/dev/null || true)
  [[ $info == *$'\nVersion: '* ]] || apt-get update -qq >&2   # no package lists yet
  info=$(apt-cache show --no-all-versions libflint-arb-dev 2>/dev/null || true)
  if [[ $info == *$'\nVersion: '* ]]; then echo libflint-arb-dev; else echo libflint-dev; fi
}
pkgs=("${run_pkgs[@]}")
[ "$what" = test ] && pkgs+=("${test_pkgs[@]}" "${port_pkgs[@]}" "${windows_pkgs[@]}" "$(arb_package)")
[ "$what" = windows ] && pkgs=("${windows_pkgs[@]}" cmake ninja-build)

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The web tools' Node.js floor, read from the one place that states it.
if [ "$what" = test ]; then
  engines=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["engines"]["node"])' \
            "$(dirname "$0")/../web/package.json")
  [[ $engines =~ ^\>=([0-9]+(\.[0-9]+){0,2})$ ]] || { echo "install-deps.sh: web/package.json engines.node \"$engines\" is not of the form >=X.Y.Z" >&2; exit 1; }
  need=${BASH_REMATCH[1]}
  have=$(node -p process.versions.node)
  if ! dpkg --compare-versions "$have" ge "$need"; then
    echo "install-deps.sh: $(command -v node) is Node.js $have; the web tools need Node.js >= $need (web/package.json engines)" >&2
    exit 1
  fi
  echo "install-deps.sh: Node.js $have at $(command -v node) (the web tools need >= $need)"
fi
