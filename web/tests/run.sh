#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# The web edition's tests: the site built (preset web, with the page's type
# check), the page's rules under node, the WebAssembly engines against the
# native ones, and the page in Debian's headless Chromium.
# Needs the ci build's native engine tables (build/ci/web/engine_table and
# roots_engine_table; POLYROOT_NATIVE_ENGINE_TABLE and
# POLYROOT_NATIVE_ROOTS_ENGINE_TABLE name others).
#   web/tests/run.sh [--skip-build]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

# The npm tools, exactly as locked.
npm ci --prefix web --no-audit --no-fund

if [ "${1:-}" != --skip-build ]; then
  cmake --preset web
  cmake --build --preset web
fi

native=${POLYROOT_NATIVE_ENGINE_TABLE:-$root/build/ci/web/engine_table}
if [ ! -x "$native" ]; then
  cmake --build --preset ci --target engine_table
fi
bash web/tests/compare_engines.sh solve "$native" build/web/web/engine_table_node.js "${POLYROOT_ENGINE_TABLE_COUNT:-100000}" 1
native_roots=${POLYROOT_NATIVE_ROOTS_ENGINE_TABLE:-$root/build/ci/web/roots_engine_table}
if [ ! -x "$native_roots" ]; then
  cmake --build --preset ci --target roots_engine_table
fi
bash web/tests/compare_engines.sh roots "$native_roots" build/web/web/roots_engine_table_node.js \
  "${POLYROOT_ROOTS_ENGINE_TABLE_COUNT:-2000}" 0x5eed0003
bash web/tests/compare_engines.sh typed "$native_roots" build/web/web/roots_engine_table_node.js \
  "${POLYROOT_TYPED_ENGINE_TABLE_COUNT:-1000}" 0x5eed0004

export POLYROOT_SITE=$root/build/web/site POLYROOT_WEB_OUTPUT=$root/build/web/test-output POLYROOT_NATIVE_ENGINE_TABLE=$native \
  POLYROOT_NATIVE_ROOTS_ENGINE_TABLE=$native_roots
cd web
# One test file at a time: the timing tests need the machine to themselves.
flags=()
node --test-concurrency=1 -e 0 2>/dev/null && flags=(--test-concurrency=1)
node --test "${flags[@]}" tests/
