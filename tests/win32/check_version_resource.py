# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""The program's version resource, as Explorer's Properties reads it: read back
from the built executable by windres, both string tables (Japanese 0411 and
English 0409, UTF-16) with the expected texts, and the translation list.

Usage: check_version_resource.py WINDRES polyroot.exe VERSION
"""
import re
import subprocess
import sys

windres, exe, version = sys.argv[1:4]
rc = subprocess.run([windres, "-i", exe, "-O", "rc"], check=True, capture_output=True,
                    text=True).stdout


def unescape(literal):
    # windres writes L"\x9ad8..." for characters outside ASCII.
    return re.sub(r"\\x([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), literal)


def string_table(block):
    m = re.search(r'BLOCK "%s"\s*BEGIN(.*?)END' % block, rc, re.S)
    if not m:
        return None
    return {k: unescape(v) for k, v in re.findall(r'VALUE "(\w+)", L?"((?:[^"\\]|\\.)*)"', m.group(1))}


major, minor, patch = version.split(".")
common = {
    "ProductName": "polyroot",
    "FileVersion": version,
    "ProductVersion": version,
    "OriginalFilename": "polyroot.exe",
    "LegalCopyright": "Copyright (c) 2026 The polyroot developers (MIT License)",
}
expected = {
    "041104B0": dict(common, FileDescription="高次方程式の解を求める"),
    "040904B0": dict(common, FileDescription="Finds one real root of a polynomial of degree at most six"),
}
faults = []
for block, values in expected.items():
    table = string_table(block)
    if table is None:
        faults.append(f"no string table {block}")
        continue
    for key, want in values.items():
        if table.get(key) != want:
            faults.append(f"{block} {key}: {table.get(key)!r}, want {want!r}")
if not re.search(r"FILEVERSION %s, %s, %s, 0\b" % (major, minor, patch), rc):
    faults.append("FILEVERSION is not " + version)
if not re.search(r'VALUE "Translation", 0x411, 1200, 0x409, 1200', rc):
    faults.append("translation list is not Japanese and English in UTF-16")
if faults:
    print(rc)
    print("\n".join(faults))
    sys.exit(1)
print("version resource: ok")
