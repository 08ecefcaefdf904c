#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""Writes a Windows icon (.ico) with one 32 x 32, 16-colour image from an XPM.

The colour "None" becomes transparent (the icon's AND mask). Standard library only.
Usage: xpm_to_ico.py INPUT.xpm OUTPUT.ico
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "icons"))
from xpm import read_xpm  # noqa: E402


def ico(width, height, pixels):
    palette = sorted({p for row in pixels for p in row if p is not None})
    if len(palette) > 15:
        raise SystemExit("more than 15 colours: no room for 16 with transparency")
    palette = [0] + palette  # index 0 under transparent pixels: black, as Windows expects
    palette += [0] * (16 - len(palette))
    index = {c: i for i, c in enumerate(palette) if i == 0 or c}
    xor_rows, and_rows = [], []
    for row in reversed(pixels):  # bottom-up
        nibbles = [0 if p is None else index[p] for p in row]
        xor = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, width, 2))
        xor_rows.append(xor + b"\0" * (-len(xor) % 4))
        bits = "".join("1" if p is None else "0" for p in row)
        mask = int(bits, 2).to_bytes(width // 8, "big")
        and_rows.append(mask + b"\0" * (-len(mask) % 4))
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    colours = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in palette)
    image = header + colours + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 22)
    return directory + image


def main():
    rows = read_xpm(sys.argv[1])
    height, width = len(rows), len(rows[0])
    # 0xRRGGBB, or None where transparent.
    pixels = [[None if a == 0 else (r << 16) | (g << 8) | b for r, g, b, a in row] for row in rows]
    if (width, height) != (32, 32):
        raise SystemExit("the icon must be 32 x 32")
    with open(sys.argv[2], "wb") as out:
        out.write(ico(width, height, pixels))


if __name__ == "__main__":
    main()
