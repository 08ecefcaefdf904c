#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# The WebAssembly roots' engine (what the page shows under the window) against
# the native one on the exact roots' generated requests (tests/support/
# roots_requests.h): every root, multiplicity and text, the curve's bits and
# the drag's texts must be identical.
#   compare_roots_engines.sh NATIVE_ROOTS_ENGINE_TABLE WASM_ROOTS_ENGINE_TABLE_JS [COUNT] [SEED]
set -euo pipefail
native=$1
wasm=$2
count=${3:-2000}
seed=${4:-0x5eed0003}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$native" --generate "$count" "$seed" > "$out/native.txt"
node --no-experimental-fetch "$wasm" --generate "$count" "$seed" > "$out/wasm.txt"

lines=$(wc -l < "$out/native.txt")
if [ "$lines" -ne "$count" ]; then
  echo "the native table has $lines lines, not $count"
  echo "0 passed, 1 failed"
  exit 1
fi
# The second field is the number of roots (-1: every x is a root).
counts=$(awk -F'|' '{split($2, f, " "); print f[1]}' "$out/native.txt" | sort -n | uniq -c |
         awk '{printf "%s%s roots x%s", sep, $2, $1; sep=", "}')
if cmp -s "$out/native.txt" "$out/wasm.txt"; then
  echo "roots' engines agree on $count requests (seed $seed; $counts)"
  echo "1 passed, 0 failed"
else
  echo "roots' engines differ: first differing lines (native, then WebAssembly):"
  diff "$out/native.txt" "$out/wasm.txt" | head -20 || true
  echo "$(diff "$out/native.txt" "$out/wasm.txt" | grep -c '^<' || true) of $count lines differ"
  echo "0 passed, 1 failed"
  exit 1
fi
