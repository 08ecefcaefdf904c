#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# The WebAssembly engine against the native portable one on the generated
# solve requests of tests/support/solve_requests.h, run in order in one process
# each: every request, outcome text or error message and SampleSeed must be
# identical.
#   compare_engines.sh NATIVE_ENGINE_TABLE WASM_ENGINE_TABLE_JS [COUNT] [SEED]
set -euo pipefail
native=$1
wasm=$2
count=${3:-100000}
seed=${4:-1}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$native" --generate "$count" "$seed" > "$out/native.txt"
# Node's own fetch would take the loader for a browser's (emscripten 3.1.6).
node --no-experimental-fetch "$wasm" --generate "$count" "$seed" > "$out/wasm.txt"

lines=$(wc -l < "$out/native.txt")
if [ "$lines" -ne "$count" ]; then
  echo "the native table has $lines lines, not $count"
  echo "0 passed, 1 failed"
  exit 1
fi
# Columns: nine texts, separator, kind (0 outcome, 1 conversion error, 2 overflow), SampleSeed, text.
kinds=$(cut -f11 "$out/native.txt" | sort | uniq -c | awk '{printf "%s%s x%s", sep, $2, $1; sep=", "}')
if cmp -s "$out/native.txt" "$out/wasm.txt"; then
  echo "engines agree on $count requests (seed $seed; kinds: $kinds)"
  echo "1 passed, 0 failed"
else
  echo "engines differ: first differing lines (native, then WebAssembly):"
  diff "$out/native.txt" "$out/wasm.txt" | head -20 || true
  echo "$(diff "$out/native.txt" "$out/wasm.txt" | grep -c '^<' || true) of $count lines differ"
  echo "0 passed, 1 failed"
  exit 1
fi
