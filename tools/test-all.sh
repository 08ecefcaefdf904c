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

# Each stage's time, printed as it ends and again together at the end.
times=()
stage_start=$(date +%s)
stage_name=""
stage() {
  local now
  now=$(date +%s)
  if [ -n "$stage_name" ]; then
    times+=("$(printf '%-28s %6d s' "$stage_name" $((now - stage_start)))")
    echo "== $stage_name: $((now - stage_start)) s"
  fi
  stage_name=$1
  stage_start=$now
  [ -z "$stage_name" ] || echo "== $stage_name"
}
summary() {
  stage ""
  echo "== stage times"
  printf '%s\n' "${times[@]}"
}
trap 'summary' EXIT

stage "install what is missing"
bash tools/install-deps.sh test

# Each preset's configure, build and test steps are its workflow (CMakePresets.json).
stage "ci"
cmake --workflow --preset ci

# The solver for other processors, with the cross compiler's own libraries: no
# foreign architecture is added (tools/build-arm64.sh does that for the program).
stage "aarch64"
cmake --workflow --preset aarch64

stage "wasm"
cmake --workflow --preset wasm

stage "web"
bash web/tests/run.sh

stage "windows"
(
  # A Wine prefix of this run's own, removed at the end.
  WINEPREFIX=$(mktemp -d)/wine
  export WINEPREFIX
  trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
  cmake --workflow --preset windows
)

stage "asan"
cmake --workflow --preset asan

stage "fuzz, ${fuzz_seconds} s a target"
cmake --workflow --preset fuzz
bash fuzz/run.sh build/fuzz "$fuzz_seconds"
