#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Builds the Debian package and checks it as a packager would: what it installs
# (the program, a valid desktop entry, the icon, valid AppStream metadata, the
# manual page, copyright and changelog), its dependencies, Debian policy
# (lintian: no error, no warning) and the hardened program (hardening-check).
set -euo pipefail
build=$1
flags=${2:-hardened}   # "plain" for builds without the hardening flags (sanitizers)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --build "$build" --target polyroot icon_png >/dev/null
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/polyroot_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 qt6-qpa-plugins fonts-vlgothic; do
  grep -q "$needed" <<<"$depends" || fail "missing dependency $needed"
done

root=$out/root
dpkg-deb -x "$deb" "$root"
doc=usr/share/doc/polyroot
for f in usr/bin/polyroot \
         usr/share/applications/io.github.polyroot.Polyroot.desktop \
         usr/share/metainfo/io.github.polyroot.Polyroot.metainfo.xml \
         usr/share/icons/hicolor/32x32/apps/polyroot.png \
         usr/share/man/man1/polyroot.1.gz $doc/copyright $doc/changelog.gz; do
  [ -e "$root/$f" ] || fail "package lacks $f"
done
desktop-file-validate "$root/usr/share/applications/io.github.polyroot.Polyroot.desktop"
# AppStream 1.0 (Debian 13) warns that the metadata names no homepage: polyroot
# has none to name. That warning is accepted, and no other.
metainfo=$root/usr/share/metainfo/io.github.polyroot.Polyroot.metainfo.xml
homepage_only=0
if ! appstream_out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then
  echo "$appstream_out"
  others=$(grep -E '^[EW]: ' <<<"$appstream_out" | grep -vE '^W: [^ ]+: url-homepage-missing$' || true)
  [ -z "$others" ] && grep -qE '^W: [^ ]+: url-homepage-missing$' <<<"$appstream_out" \
    || fail "appstreamcli validate: more than the missing homepage"
  homepage_only=1
fi
grep -qx 'Exec=polyroot' "$root/usr/share/applications/io.github.polyroot.Polyroot.desktop"
grep -qx 'Name\[ja\]=高次方程式の解を求める' "$root/usr/share/applications/io.github.polyroot.Polyroot.desktop"
file "$root/usr/share/icons/hicolor/32x32/apps/polyroot.png" | grep -q "32 x 32"

# The manual page renders without a single warning from groff.
man_warnings=$(man --warnings -l "$root/usr/share/man/man1/polyroot.1.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man --warnings: $man_warnings"
# gzip -9n: no file name and no time in the header (bytes 4-7 are the time).
for gz in usr/share/man/man1/polyroot.1.gz $doc/changelog.gz; do
  header=$(od -An -tx1 -N10 "$root/$gz" | tr -d ' \n')
  [[ $header == 1f8b0800000000000203 ]] || fail "$gz: gzip header $header (want no name, no time, -9)"
done
# The changelog parses, names this version and has a date.
gzip -dc "$root/$doc/changelog.gz" >"$out/changelog"
changelog=$(dpkg-parsechangelog -l "$out/changelog")
grep -qx "Version: $(dpkg-deb -f "$deb" Version)" <<<"$changelog" || fail "changelog version: $changelog"
grep -q '^Timestamp: [0-9]' <<<"$changelog" || fail "changelog has no date"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$root/$doc/copyright" \
  || fail "copyright is not machine-readable"
grep -qx 'License: Expat' "$root/$doc/copyright" || fail "copyright names no licence"

# Policy: lintian with no error and no warning (its note about running as root
# is about lintian, not about the package). Info tags are listed, not fatal.
lintian_out=$(lintian --info --display-info "$deb" 2>&1 | grep -v 'running with root privileges is not recommended' || true)
[ -z "$lintian_out" ] || echo "$lintian_out"
findings=$(grep -E '^[EW]: ' <<<"$lintian_out" || true)
# lintian repeats appstreamcli's verdict as appstream-metadata-validation-failed:
# accepted only where that verdict was the missing homepage alone (above).
if [ "$homepage_only" = 1 ]; then
  findings=$(grep -vx 'W: polyroot: appstream-metadata-validation-failed Problems reported by "appstreamcli validate-tree".' \
               <<<"$findings" || true)
fi
[ -z "$findings" ] || fail "lintian reports errors or warnings: $findings"

if [ "$flags" = hardened ]; then
  # Hardening: the lines that matter say yes. hardening-check exits 1 when any line
  # (stack clash, control flow) is not yes, so its lines are read instead.
  hardening=$(hardening-check --verbose "$root/usr/bin/polyroot" || true)
  echo "$hardening"
  for line in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' 'Immediate binding'; do
    grep -qE "^ $line: yes" <<<"$hardening" || fail "hardening-check: $line is not yes"
  done
  # Fortified functions: "yes" once the program calls a libc function through its
  # checked variant. Our code copies only into containers whose size the compiler
  # cannot see (no fixed C buffers), so the compiler has nothing to check and the
  # program may call just memcpy, memmove and memset. Then hardening-check says
  # "no, only unprotected functions found!", and the check asks the compiler
  # instead: the program's own compile command turns a copy into a fixed buffer
  # into __memcpy_chk, which it does only with _FORTIFY_SOURCE and optimisation.
  if ! grep -qE '^ Fortify Source functions: yes' <<<"$hardening"; then
    grep -qE '^ Fortify Source functions: (no, only unprotected functions found!|unknown, no protectable libc functions used)' \
      <<<"$hardening" || fail "hardening-check: Fortify Source functions is not yes"
    unprotected=$(sed -n 's/^\tunprotected: //p' <<<"$hardening" | sort -u | tr '\n' ' ')
    for function in $unprotected; do
      case $function in
        memcpy|memmove|memset) ;;
        *) fail "hardening-check: unprotected $function (not a container copy): find the call" ;;
      esac
    done
    cat >"$out/fortify_probe.cpp" <<'CPP'
  #include <cstddef>
  #include <cstring>
  char buffer[8];
  void Copy(const char* text, std::size_t size) { std::memcpy(buffer, text, size); }
CPP
    python3 - "$build/compile_commands.json" "$out/fortify_probe.cpp" "$out/fortify_probe.o" <<'PY' \
    || fail "the program's compile command does not fortify"
import json, shlex, subprocess, sys
commands, probe, obj = sys.argv[1:4]
entry = next(e for e in json.load(open(commands)) if e["file"].endswith("/app/main.cpp"))
args = shlex.split(entry["command"])
args[args.index("-o") + 1] = obj
args[args.index("-c") + 1] = probe
subprocess.run(args, cwd=entry["directory"], check=True)
symbols = subprocess.run(["nm", "-u", obj], check=True, capture_output=True, text=True).stdout.split()
print("probe compiled with the program's flags calls:", " ".join(s for s in symbols if "mem" in s))
sys.exit(0 if "__memcpy_chk" in symbols else 1)
PY
  fi
else
  echo "hardening-check skipped: this build does not take the hardening flags"
fi
echo "package ok: $(basename "$deb")"
