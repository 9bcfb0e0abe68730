#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The C and C++ files are formatted as .clang-format says (clang-format 14).
set -euo pipefail
source "$(dirname "$0")/files.sh"
cd "$HARNWICK_SOURCE"
mapfile -t files < <(source_files '*.c' '*.cpp' '*.h')
((${#files[@]})) || { echo "FAIL: no C or C++ files found"; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
echo "PASS: ${#files[@]} files formatted"
