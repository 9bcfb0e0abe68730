#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A build for users (-DBUILD_TESTING=OFF), in a fresh tree where Qt Test cannot be found: it
# configures and builds, and what it builds is the program and its media module, nothing else.
set -euo pipefail
tree=$HARNWICK_BUILD/build-for-users
rm -rf "$tree"
"$CMAKE" -S "$HARNWICK_SOURCE" -B "$tree" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON \
  --no-warn-unused-cli >"$tree.log"
"$CMAKE" --build "$tree" -j2 >>"$tree.log"
built=$(find "$tree" -path "$tree/CMakeFiles" -prune -o -type f -perm -u+x -print \
  | while read -r f; do file -b "$f" | grep -q '^ELF' && echo "${f#"$tree"/}"; done | sort | tr '\n' ' ')
echo "built: $built"
[ "$built" = "src/harnwick-alarm src/harnwick-media.so " ] || { echo "FAIL: built more or less than the program"; exit 1; }
rm -rf "$tree" "$tree.log"
