#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Runs a command inside a fresh X desktop: Xvfb on a free display, the given
# resolution (DPI, default 96) announced through Xft.dpi, and openbox.
# -noreset keeps that resource: the server would drop it when xrdb disconnects.
# With --a11y also a session bus with the accessibility bus on it, so that
# programs started inside can be read the way a screen reader reads them.
# Usage: tools/with-desktop.sh [--dpi N] [--size WxH] [--a11y] COMMAND [ARGS...]
set -euo pipefail
dpi=96
size=1280x1024
a11y=0
while [ $# -gt 0 ]; do
  case "$1" in
    --dpi) dpi=$2; shift 2 ;;
    --a11y) a11y=1; shift ;;
    --size) size=$2; shift 2 ;;
    *) break ;;
  esac
done

tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
display=""
for _ in $(seq 100); do
  read -r -t 0.1 display <&"$fd" || true
  [ -n "$display" ] && break
done
[ -n "$display" ] || { echo "Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"
echo "Xft.dpi: $dpi" | xrdb -merge
openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
pids+=($!)
# openbox announces itself (_NET_SUPPORTING_WM_CHECK) before it is ready: a
# window mapped in between is never managed nor shown. _NET_CURRENT_DESKTOP
# comes with the last of its start-up properties.
for _ in $(seq 200); do
  xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | grep -q ' = ' && break
  sleep 0.025
done
if [ "$a11y" = 1 ]; then
  dbus-daemon --session --nofork --print-address=9 9>"$tmp/bus" >"$tmp/dbus.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$tmp/bus" ] && break; sleep 0.05; done
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$tmp/bus")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 --screen-reader=1 >"$tmp/atspi.log" 2>&1 &
  pids+=($!)
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
"$@"
