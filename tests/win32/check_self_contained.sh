#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# The Windows program runs without DLLs beside it: it imports only DLLs that
# every Windows has, it is a GUI program with its icon and manifest, it keeps
# ASLR and DEP, and the zip holds exactly the program, its read-me and licences.
# Usage: check_self_contained.sh polyroot.exe polyroot-...-windows-x86_64.zip
set -euo pipefail
exe=$1 zip=$2
fail() { echo "FAILED: $*" >&2; exit 1; }

dump=$(x86_64-w64-mingw32-objdump -p "$exe")
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr '[:lower:]' '[:upper:]' | sort -u | tr '\n' ' ')
echo "imports: $imports"
for dll in $imports; do
  case "$dll" in
    KERNEL32.DLL|USER32.DLL|GDI32.DLL|COMCTL32.DLL|MSVCRT.DLL|ADVAPI32.DLL) ;;
    *) fail "imports $dll, which Windows does not have by itself" ;;
  esac
done
grep -q 'Subsystem.*0*2.*(Windows GUI)' <<<"$dump" || fail "not a Windows GUI program"
# Address space layout randomisation (64-bit, high entropy) and data execution prevention.
characteristics=$(sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p' <<<"$dump")
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  grep -qw "$flag" <<<"$characteristics" || fail "DllCharacteristics lacks $flag: $characteristics"
done

# Resources: the icon MAINICON and the manifest asking for common controls 6 and per-monitor DPI.
# (Whole outputs in variables: grep -q would end the pipe early under pipefail.)
wide=$(strings -el "$exe") narrow=$(strings "$exe")
grep -qx MAINICON <<<"$wide" || fail "no MAINICON resource name"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6' <<<"$narrow" || fail "no common controls 6 in the manifest"
grep -q 'PerMonitorV2' <<<"$narrow" || fail "no per-monitor DPI awareness in the manifest"

listing=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")
[ "$listing" = "LICENSE.txt README.txt licences/gcc-runtime-library-exception.txt licences/mingw-w64-runtime.txt polyroot.exe" ] \
  || fail "zip holds: $listing"
# The licences are the real texts, and the read-me names them.
python3 - "$zip" <<'PY' || fail "the zip's licences or read-me are not what they should be"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    text = {n: z.read(n).decode("utf-8") for n in z.namelist() if n.endswith(".txt")}
checks = [
    ("LICENSE.txt", "Permission is hereby granted, free of charge"),
    ("licences/mingw-w64-runtime.txt", "License: ZPL-2.1"),
    ("licences/mingw-w64-runtime.txt", "winpthreads"),
    ("licences/gcc-runtime-library-exception.txt", "GCC RUNTIME LIBRARY EXCEPTION"),
    ("licences/gcc-runtime-library-exception.txt", "Eligible Compilation Process"),
    ("README.txt", "licences/mingw-w64-runtime.txt"),
    ("README.txt", "licences/gcc-runtime-library-exception.txt"),
    ("README.txt", "LICENSE.txt"),
]
missing = [f"{name}: {needle!r}" for name, needle in checks if needle not in text[name]]
print("\n".join(missing))
sys.exit(1 if missing else 0)
PY
python3 - "$zip" "$exe" <<'PY' || fail "the zip's program is not the one built"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[2], "rb") as f:
    sys.exit(0 if z.read("polyroot.exe") == f.read() else 1)
PY
echo "self-contained: ok"
