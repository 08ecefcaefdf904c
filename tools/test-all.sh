#!/usr/bin/env bash
# Installs what is missing, builds once, and runs every test: unit, window,
# shell, end-to-end, packaging; then the suite again under ASan + UBSan + LSan,
# and each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${FUZZ_SECONDS:-60}

bash tools/install-deps.sh test

echo "== build and test (preset ci)"
cmake --preset ci
cmake --build --preset ci
ctest --preset ci

echo "== Windows program (preset windows): cross-built, tests under Wine"
(
  # A Wine prefix of this run's own, removed at the end.
  WINEPREFIX=$(mktemp -d)/wine
  export WINEPREFIX
  trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
  cmake --preset windows
  cmake --build --preset windows
  ctest --preset windows
)

echo "== sanitizers (preset asan)"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

echo "== fuzzing (preset fuzz), ${fuzz_seconds}s a target"
cmake --preset fuzz
cmake --build --preset fuzz
bash fuzz/run.sh build/fuzz "$fuzz_seconds"
