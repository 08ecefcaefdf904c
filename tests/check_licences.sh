#!/bin/sh
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Every file of the tree names its licence. reuse reads git's file list in a
# checkout and every file elsewhere (build output included), so it lints a copy
# of the tree's own files: one verdict for a checkout and an export.
# Usage: check_licences.sh REUSE SOURCE_DIR
set -eu
reuse=$1
cd "$2"
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
python3 tests/tree_files.py . | tar --null -T - -cf - | tar -xf - -C "$copy"
"$reuse" --root "$copy" lint
