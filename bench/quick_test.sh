#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark's short version completes and prints every row of its table. Its figures are
# for people to read against the budgets; nothing here judges them.
set -euo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
BUILD_DIR=$HARNWICK_BUILD "$HARNWICK_SOURCE/bench/run.sh" --quick --no-build --no-optional-install >"$out" 2>&1 || {
  cat "$out"
  echo "FAIL: bench/run.sh --quick exited with an error"
  exit 1
}
cat "$out"

expected=(
  "start-up: exec to window mapped (ms)"
  "start-up: exec to first paint (ms)"
  "start-up: CPU time to first paint (ms)"
  "memory after start: peak VmHWM (MiB)"
  "memory after start: VmRSS (MiB)"
  "memory after 4 s idle: peak (MiB)"
  "memory after 4 s idle: VmRSS (MiB)"
  "memory after 4 s ringing: peak (MiB)"
  "memory after 4 s ringing: VmRSS (MiB)"
  "memory after 4 s info window: peak (MiB)"
  "memory after 4 s info window: VmRSS (MiB)"
  "CPU idle (ms per minute)"
  "CPU armed (ms per minute)"
  "CPU ringing (ms per minute)"
  "CPU info window animating (ms per minute)"
  "wake-ups idle (per s)"
  "wake-ups armed (per s)"
  "sound start returns: median of starts (ms)"
  "sound start returns: max of starts (ms)"
  "sound start to first sample at sink (ms)"
  "firing tick to first sample at sink (ms)"
  "clock tick after the half second: median (ms)"
  "clock tick after the half second: max (ms)"
  "alarm's second to firing (ms)"
  "info window, no clip: click to first paint, first opening (ms)"
  "info window, no clip: click to first paint, later openings (ms)"
  "info window, no clip: VmRSS added by opening (MiB)"
  "info window, no clip: threads left after the close box"
  "info window, no clip: close box to window destroyed (ms)"
  "info window, no clip: alarm window closed to process end (ms)"
  "info window, clip: click to first paint (ms)"
  "info window, clip: click to first video frame, warm registry (ms)"
  "info window, clip: click to first video frame, cold registry (ms)"
  "info window, clip: VmRSS added by opening (MiB)"
  "info window, clip: GL driver libraries mapped"
  "info window, clip: close box to window destroyed, UI thread held (ms)"
  "info window, clip: threads left 2 s after the close box"
  "info window, clip: ringing bursts at sink through open and close, furthest gap from 500 ms (ms)"
  "info window, clip: alarm window closed while it plays, to process end (ms)"
)
for kind in "no clip" clip; do
  for row in "threads before" "threads after the first" "threads after the last" "VmRSS before (MiB)" \
    "VmRSS after the first (MiB)" "VmRSS after the last (MiB)" "openings in their start state"; do
    expected+=("5 openings and closings, $kind: $row")
  done
done
table=$(grep '^| ' "$out" | tail -n +2)
mapfile -t printed < <(cut -d'|' -f2 <<<"$table" | sed 's/^ //; s/ $//')
if [ "${printed[*]}" != "${expected[*]}" ]; then
  echo "FAIL: the table's rows differ from the expected ones:"
  diff <(printf '%s\n' "${expected[@]}") <(printf '%s\n' "${printed[@]}") || true
  exit 1
fi
# Every row has a cell under each heading: the programs (the peer when installed) and the ratios.
columns=$(grep '^| measure ' "$out" | awk -F'|' '{print NF}')
if awk -F'|' -v n="$columns" 'NF != n {bad = 1} END {exit !bad}' <<<"$table"; then
  echo "FAIL: a row of the table lacks cells"
  exit 1
fi
saved="$HARNWICK_BUILD/bench/results-quick.md"
[ -s "$saved" ] || { echo "FAIL: the table was not saved to $saved"; exit 1; }
echo "PASS: ${#expected[@]} rows printed and saved"
