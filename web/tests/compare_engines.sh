#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# A WebAssembly engine against its native build on generated requests, each
# side run in order in one process; their tables must be identical.
#   solve: the page's engine against the native portable one on the solve
#          requests of tests/support/solve_requests.h: every request, outcome
#          text or error message and SampleSeed.
#   roots: the roots' engine (what the page shows under the window) on the
#          exact roots' requests of tests/support/roots_requests.h: every root,
#          multiplicity and text, the flags, the points where p turns or bends,
#          a point's texts, the curve's bits and the drag's texts.
#   typed: the same on the typed requests (texts), read by the window's engine
#          and handed over as the page does.
#   compare_engines.sh solve|roots|typed NATIVE_TABLE WASM_TABLE_JS COUNT SEED
set -euo pipefail
what=$1
native=$2
wasm=$3
count=$4
seed=$5
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

mode=--generate
[ "$what" = typed ] && mode=--generate-typed
"$native" "$mode" "$count" "$seed" > "$out/native.txt"
# Node's own fetch would take the loader for a browser's (emscripten 3.1.6).
node --no-experimental-fetch "$wasm" "$mode" "$count" "$seed" > "$out/wasm.txt"

lines=$(wc -l < "$out/native.txt")
if [ "$lines" -ne "$count" ]; then
  echo "the native table has $lines lines, not $count"
  echo "0 passed, 1 failed"
  exit 1
fi
case $what in
  # Columns: nine texts, separator, kind (0 outcome, 1 conversion error, 2 overflow), SampleSeed, text.
  solve) summary="kinds: $(cut -f11 "$out/native.txt" | sort | uniq -c | awk '{printf "%s%s x%s", sep, $2, $1; sep=", "}')" ;;
  # The second field is the number of roots (-1: every x is a root).
  roots|typed) summary=$(awk -F'|' '{split($2, f, " "); print f[1]}' "$out/native.txt" | sort -n | uniq -c |
                   awk '{printf "%s%s roots x%s", sep, $2, $1; sep=", "}') ;;
  *) echo "compare_engines.sh: solve, roots or typed, not $what" >&2; exit 2 ;;
esac
if cmp -s "$out/native.txt" "$out/wasm.txt"; then
  echo "$what engines agree on $count requests (seed $seed; $summary)"
  echo "1 passed, 0 failed"
else
  echo "$what engines differ: first differing lines (native, then WebAssembly):"
  diff "$out/native.txt" "$out/wasm.txt" | head -20 || true
  echo "$(diff "$out/native.txt" "$out/wasm.txt" | grep -c '^<' || true) of $count lines differ"
  echo "0 passed, 1 failed"
  exit 1
fi
