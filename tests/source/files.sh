# SPDX-License-Identifier: GPL-3.0-or-later
# source_files PATTERN...: the project's own files that match, relative to $HARNWICK_SOURCE: those
# git tracks in a checkout, else every file outside the build trees.
source_files() {
  if git -C "$HARNWICK_SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$HARNWICK_SOURCE" ls-files -- "$@" | grep -v '^build'
  else
    local args=() p
    for p in "$@"; do args+=(-o -path "./$p" -o -name "$p"); done
    (cd "$HARNWICK_SOURCE" && find . -path './build*' -prune -o \( -false "${args[@]}" \) -type f -print | sed 's|^\./||')
  fi
}
