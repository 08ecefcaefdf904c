#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""Lists the tree's own files, NUL-separated, relative to the source folder.

In a git checkout these are git's files; in an export (a release tarball, a
Debian source package) every file but what .gitignore leaves out, so that the
checks that read the tree give one verdict for both.
Usage: tree_files.py SOURCE_DIR [SUFFIX ...]
"""
import fnmatch
import os
import subprocess
import sys


def ignored_patterns(root):
    patterns = []
    with open(os.path.join(root, ".gitignore"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                patterns.append(line)
    return patterns


def is_ignored(rel, is_dir, patterns):
    name = os.path.basename(rel)
    for p in patterns:
        dir_only = p.endswith("/")
        p = p.rstrip("/")
        if dir_only and not is_dir:
            continue
        if p.startswith("/"):
            if rel == p[1:]:
                return True
        elif fnmatch.fnmatch(name, p):
            return True
    return False


def walk(root):
    patterns = ignored_patterns(root)
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root)
        rel_top = "" if rel_top == "." else rel_top + "/"
        dirs[:] = sorted(d for d in dirs if d != ".git" and not is_ignored(rel_top + d, True, patterns))
        for f in sorted(files):
            if not is_ignored(rel_top + f, False, patterns):
                yield rel_top + f


def main():
    root = sys.argv[1]
    suffixes = tuple(sys.argv[2:])
    inside = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"],
                            capture_output=True, text=True)
    if inside.returncode == 0 and os.path.samefile(inside.stdout.strip(), root):
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True)
        files = [f for f in out.stdout.decode().split("\0") if f]
    else:
        files = list(walk(root))
    for f in files:
        if not suffixes or f.endswith(suffixes):
            sys.stdout.write(f + "\0")


if __name__ == "__main__":
    main()
