#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Installs what is missing, builds once, and runs every test: unit, window,
# shell, end-to-end, packaging; the solver's tests for arm64 under qemu-user and
# for WebAssembly under node; the web edition in Chromium; then the suite again under ASan + UBSan + LSan,
# and each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${FUZZ_SECONDS:-60}

bash tools/install-deps.sh test

# Each preset's configure, build and test steps are its workflow (CMakePresets.json).
echo "== build and test (preset ci)"
cmake --workflow --preset ci

# The solver for other processors, with the cross compiler's own libraries: no
# foreign architecture is added (tools/build-arm64.sh does that for the program).
echo "== solver for arm64 under qemu-user (preset aarch64)"
cmake --workflow --preset aarch64

echo "== solver for WebAssembly under node (preset wasm)"
cmake --workflow --preset wasm

echo "== web edition (preset web): the site, the engines compared, the page in Chromium"
bash web/tests/run.sh

echo "== Windows program (preset windows): cross-built, tests under Wine"
(
  # A Wine prefix of this run's own, removed at the end.
  WINEPREFIX=$(mktemp -d)/wine
  export WINEPREFIX
  trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
  cmake --workflow --preset windows
)

echo "== sanitizers (preset asan)"
cmake --workflow --preset asan

echo "== fuzzing (preset fuzz), ${fuzz_seconds}s a target"
cmake --workflow --preset fuzz
bash fuzz/run.sh build/fuzz "$fuzz_seconds"
