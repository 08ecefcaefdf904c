#!/bin/sh
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Every C++ source follows .clang-format: layout and include order.
# Usage: check_format.sh CLANG_FORMAT SOURCE_DIR
set -eu
clang_format=$1
cd "$2"
python3 tests/tree_files.py . .h .cpp | xargs -0 "$clang_format" --dry-run --Werror
