#!/usr/bin/env bash
# Runs a command inside a fresh X desktop: Xvfb on a free display, the given
# resolution (DPI, default 96) announced through Xft.dpi, and openbox.
# Usage: tools/with-desktop.sh [--dpi N] [--size WxH] COMMAND [ARGS...]
set -euo pipefail
dpi=96
size=1280x1024
while [ $# -gt 0 ]; do
  case "$1" in
    --dpi) dpi=$2; shift 2 ;;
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
Xvfb -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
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
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
  sleep 0.05
done
"$@"
