#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Runs each fuzz target for a bounded time on a scratch copy of its seed corpus.
# Usage: fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in number_text solve roots; do
  cp -r "$here/corpus/$target" "$work/$target"
  echo "-- ${target}_fuzz for ${seconds}s"
  status=0
  "$build/fuzz/${target}_fuzz" "$work/$target" -max_total_time="$seconds" -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$work/" >"$work/$target.log" 2>&1 || status=$?
  grep -E "stat::number_of_executed_units|stat::peak_rss|ERROR|SUMMARY|check failed" "$work/$target.log" || true
  if [ "$status" -ne 0 ]; then
    echo "fuzz target ${target}_fuzz failed (exit $status); its input:"
    for f in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-*; do
      [ -e "$f" ] && od -c "$f" | head -20
    done
    exit 1
  fi
done
echo "fuzzing passed"
