#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT
"""The build's one reader of the application icon (polyroot.xpm) and its PNG writer.

The Windows icon (win32/xpm_to_ico.py), the icon theme's PNG (packaging) and
the web edition's icons (web/tools/build_site.py) are all made from what
read_xpm() returns. Standard library only.

    xpm.py IN.xpm OUT.png      the icon as a PNG of its own size
"""
import re
import struct
import sys
import zlib

TRANSPARENT = (0, 0, 0, 0)


def read_xpm(path):
    """The pixels as rows of (r, g, b, a): colour "None" is (0, 0, 0, 0), "#rrggbb" opaque."""
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    width, height, ncolours, cpp = (int(v) for v in strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + ncolours]:
        key, fields = line[:cpp], line[cpp:].split()
        value = fields[fields.index("c") + 1]
        if value.lower() == "none":
            colours[key] = TRANSPARENT
        elif re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            colours[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
        else:
            raise ValueError(f"{path}: colour {value!r} is neither None nor #rrggbb")
    rows = strings[1 + ncolours:1 + ncolours + height]
    if len(rows) != height or any(len(r) != width * cpp for r in rows):
        raise ValueError(f"{path}: pixel rows do not match {width} x {height}")
    return [[colours[row[x * cpp:(x + 1) * cpp]] for x in range(width)] for row in rows]


def write_png(path, rows):
    """Rows of (r, g, b, a) as an 8-bit RGBA PNG."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: xpm.py IN.xpm OUT.png")
    write_png(sys.argv[2], read_xpm(sys.argv[1]))


if __name__ == "__main__":
    main()
