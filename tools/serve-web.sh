#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Serves the web edition's site (build it first: cmake --preset web &&
# cmake --build --preset web) on 127.0.0.1 for a look in a browser.
#   tools/serve-web.sh [port]      (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web/site
port=${1:-8080}
if [ ! -f "$site/index.html" ]; then
  echo "no site in $site: cmake --preset web && cmake --build --preset web" >&2
  exit 1
fi
echo "http://127.0.0.1:$port/  (Ctrl+C ends)"
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
