#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark's smoke run (the program and its own yardsticks, each row once, nothing
# installed) completes, and its table has every row the benchmark defines, each cell a figure,
# or "-" where the row is not one of that program's: a number, never "n/a" (a state not reached)
# nor anything else. The figures themselves are for people: no budget is asserted here.
set -euo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
started=$(date +%s%N)
BUILD_DIR=$HARNWICK_BUILD "$HARNWICK_SOURCE/bench/run.sh" --smoke --no-build >"$out" 2>&1 || {
  cat "$out"
  echo "FAIL: bench/run.sh --smoke exited with an error"
  exit 1
}
cat "$out"
echo "smoke run: $((($(date +%s%N) - started) / 1000000)) ms"

mapfile -t expected < <(python3 "$HARNWICK_SOURCE/bench/bench.py" --build "$HARNWICK_BUILD" --smoke --list-rows)
((${#expected[@]} > 0)) || { echo "FAIL: the benchmark listed no rows"; exit 1; }
saved="$HARNWICK_BUILD/bench/results-smoke.md"
[ -s "$saved" ] || { echo "FAIL: the table was not saved to $saved"; exit 1; }

python3 - "$saved" "${expected[@]}" <<'PYTHON'
import re
import sys

saved, expected = sys.argv[1], sys.argv[2:]
lines = [line for line in open(saved, encoding="utf-8") if line.startswith("| ")]
split = lambda line: [c.strip() for c in line.strip().strip("|").split("|")]
headings, table = split(lines[0]), [split(line) for line in lines[1:]]
number = r"-?\d+(\.\d+)?"
figure = re.compile(rf"{number} \[{number}–{number}\]")
faults = []
printed = [cells[0] for cells in table]
faults += [f"missing row: {label}" for label in expected if label not in printed]
faults += [f"row not of the benchmark: {label}" for label in printed if label not in expected]
for cells in table:
    if len(cells) != len(headings):
        faults.append(f"{cells[0]}: {len(cells)} cells under {len(headings)} headings")
        continue
    for heading, cell in zip(headings[1:], cells[1:]):
        ratio = heading.startswith("alarm / ")
        if heading == "harnwick-alarm":
            good = figure.fullmatch(cell)  # every row is the program's
        else:
            good = cell == "-" or (re.fullmatch(number, cell) if ratio else figure.fullmatch(cell))
        if not good:
            faults.append(f"{cells[0]}, {heading}: {cell!r} is not a figure")
for fault in faults:
    print("FAIL:", fault)
sys.exit(1 if faults else 0)
PYTHON
echo "PASS: ${#expected[@]} rows, each a figure where it applies"
