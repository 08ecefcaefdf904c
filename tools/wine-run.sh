#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Runs a Windows program under Wine: the emulator through which ctest runs the
# cross-built tests. Uses $WINEPREFIX when set (tools/test-all.sh points it at a
# temporary folder per run), else a prefix of our own in the temporary folder.
# A new prefix is made once, under a lock, with the replacement for the window
# font: "ＭＳ ゴシック" -> Ume Gothic (fonts-horai-umefont), in that prefix only.
# Ume Gothic's Windows ascent and descent add up to its em, like the Windows
# font's, so "0" measures 15 pixels at height -15; VL Gothic's measure 19 in
# Wine's GDI and would scale the whole layout by 19/15.
# Usage: tools/wine-run.sh PROGRAM.exe [ARGS...]     (tools/wine-run.sh --setup makes the prefix only)
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/polyroot-wine-$(id -u)}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers: nothing can be downloaded, and nothing here needs them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wine=$(command -v wine64 || command -v wine || true)
[ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64
[ -n "$wine" ] || { echo "wine-run.sh: Wine is not installed (apt-get install wine wine64)" >&2; exit 127; }

mkdir -p "$WINEPREFIX"
if [ ! -e "$WINEPREFIX/.polyroot-ready" ]; then
  (
    flock 9
    if [ ! -e "$WINEPREFIX/.polyroot-ready" ]; then
      DISPLAY='' "$wine" wineboot -i >/dev/null 2>&1 || true
      key='HKCU\Software\Wine\Fonts\Replacements'
      for name in 'ＭＳ ゴシック' 'MS Gothic'; do
        "$wine" reg add "$key" /v "$name" /t REG_SZ /d 'Ume Gothic' /f >/dev/null 2>&1
      done
      # Japanese in the system's own fonts (message box, tooltip), as a
      # Japanese Windows has it: the gothic linked behind Tahoma.
      link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
      "$wine" reg add "$link" /v Tahoma /t REG_MULTI_SZ /d 'ume-tgo4.ttf,Ume Gothic' /f >/dev/null 2>&1
      "$(dirname "$wine")/wineserver" -w 2>/dev/null || wineserver -w 2>/dev/null || true
      touch "$WINEPREFIX/.polyroot-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
[ "${1:-}" = --setup ] && exit 0
exec "$wine" "$@"
