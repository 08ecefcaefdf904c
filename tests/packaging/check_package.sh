#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Builds the Debian package and checks what it installs: the program, a valid
# desktop entry, the icon, valid AppStream metadata, and its dependencies.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cmake --build "$build" --target polyroot icon_png >/dev/null
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/polyroot_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 qt6-qpa-plugins fonts-vlgothic; do
  grep -q "$needed" <<<"$depends" || { echo "missing dependency $needed"; exit 1; }
done

dpkg-deb -x "$deb" "$out/root"
for f in usr/bin/polyroot \
         usr/share/applications/io.github.polyroot.Polyroot.desktop \
         usr/share/metainfo/io.github.polyroot.Polyroot.metainfo.xml \
         usr/share/icons/hicolor/32x32/apps/polyroot.png; do
  [ -e "$out/root/$f" ] || { echo "package lacks $f"; exit 1; }
done
desktop-file-validate "$out/root/usr/share/applications/io.github.polyroot.Polyroot.desktop"
appstreamcli validate --no-net "$out/root/usr/share/metainfo/io.github.polyroot.Polyroot.metainfo.xml"
grep -qx 'Exec=polyroot' "$out/root/usr/share/applications/io.github.polyroot.Polyroot.desktop"
grep -qx 'Name\[ja\]=高次方程式の解を求める' "$out/root/usr/share/applications/io.github.polyroot.Polyroot.desktop"
file "$out/root/usr/share/icons/hicolor/32x32/apps/polyroot.png" | grep -q "32 x 32"
echo "package ok: $(basename "$deb")"
