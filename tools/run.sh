#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Starts the program built by the default preset. Without a display (a headless
# machine) it says so and runs it under xvfb-run instead.
set -euo pipefail
exe="$(dirname "$0")/../build/default/app/polyroot"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running polyroot in a virtual X server (xvfb-run -a); it is not visible there." >&2
  echo "On a desktop, start build/default/app/polyroot directly." >&2
  exec xvfb-run -a "$exe"
fi
exec "$exe"
