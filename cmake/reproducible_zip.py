#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT
"""Packs files into a zip that depends only on their names and contents.

Entries in the order given, each dated SOURCE_DATE_EPOCH (UTC; the zip format's
floor is 1980) with mode 0644, or 0755 for a name in --executable, and no
extra fields: the folder, the umask and the time of the build leave no trace.

  reproducible_zip.py OUT.zip DIR NAME...  ->  OUT.zip holding DIR/NAME as NAME
"""
import argparse
import os
import sys
import time
import zipfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("dir")
    ap.add_argument("names", nargs="+")
    ap.add_argument("--executable", action="append", default=[])
    args = ap.parse_args()
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None or not epoch.isdigit():
        sys.exit("reproducible_zip.py: SOURCE_DATE_EPOCH must be set to a number of seconds")
    stamp = max(time.gmtime(int(epoch))[:6], (1980, 1, 1, 0, 0, 0))
    tmp = args.out + ".tmp"
    with zipfile.ZipFile(tmp, "w") as z:
        for name in args.names:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the mode below is read
            mode = 0o755 if name in args.executable else 0o644
            info.external_attr = (0o100000 | mode) << 16
            with open(os.path.join(args.dir, name), "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()
