#!/bin/sh
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Every C++ source follows .clang-format: layout and include order.
# Usage: check_format.sh CLANG_FORMAT SOURCE_DIR
set -eu
clang_format=$1
cd "$2"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.h' '*.cpp' | xargs -0 "$clang_format" --dry-run --Werror
else
    find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
        xargs -0 "$clang_format" --dry-run --Werror
fi
