#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C, C++, CMake, shell and Python file of the project names its licence in its first lines.
set -euo pipefail
source "$(dirname "$0")/files.sh"
missing=()
while IFS= read -r file; do
  head -n 3 "$HARNWICK_SOURCE/$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || missing+=("$file")
done < <(source_files '*.c' '*.cpp' '*.h' '*.sh' '*.py' '*CMakeLists.txt' '*.cmake' '.ci/run')
if ((${#missing[@]})); then
  printf 'FAIL: no SPDX licence line in %s\n' "${missing[@]}"
  exit 1
fi
echo "PASS: every source file names its licence"
