#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How far the ringing's repeats, which follow the sound output's clock, drift from the wall
# clock's half seconds, on which the window flashes, over a long ringing:
#
#   bench/ring_drift.sh [MINUTES]     (default 30; the build tree is ./build)
#
# Rings the real binary on a private Xvfb and PulseAudio null sink, logs the wall-clock moment
# of each burst's onset at the sink (bench-sinkwatch) and prints the onsets' median offset from
# the half second over the first and the last minute, and the difference: the drift.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-30}
export HARNWICK_SOURCE=$here HARNWICK_BUILD=$here/build HARNWICK_ARTIFACTS=$here/build/bench/ring_drift
export HARNWICK_BIN=${HARNWICK_BIN:-$here/build/src/harnwick-alarm}
source "$here/tests/e2e/lib.sh"
source "$here/tests/e2e/pulse.sh"
e2e_init ring_drift
pulse_start || e2e_fail "no sound server"
watch_pid=""
trap 'if [ -n "$watch_pid" ]; then kill "$watch_pid" 2>/dev/null || true; fi; pulse_stop; e2e_cleanup' EXIT
e2e_start_x
e2e_start_alarm
log="$E2E_DIR/onsets.log"
"$HARNWICK_BUILD/bench/bench-sinkwatch" test_sink.monitor "$log" &
watch_pid=$!
e2e_click_alarm OK # the start-up duration, 10 s
sleep $((minutes * 60 + 12))
kill "$watch_pid"
wait "$watch_pid" 2>/dev/null || true
watch_pid=""
e2e_click_alarm Stopp
# Offsets from the half seconds, in ms, over the first and the last minute of the ringing.
awk -v minutes="$minutes" '
  NR == 1 { t0 = $1 }
  { off = ($1 - int($1 * 2) / 2) * 1000
    # Followed on from the one before, so that a drift past a quarter period does not wrap.
    if (NR > 1) { while (off - prev > 250) off -= 500; while (off - prev < -250) off += 500 }
    else if (off > 250) off -= 500
    prev = off
    t = $1 - t0
    if (t >= 12 && t < 72) first[++nf] = off
    if (t >= minutes * 60 - 48 && t < minutes * 60 + 12) last[++nl] = off }
  function median(a, n,   i, j, x) {
    for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j > 0 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
  END { f = median(first, nf); l = median(last, nl)
    printf "onsets %d; first minute: median %.1f ms after the half second (%d onsets); last minute: %.1f ms (%d); drift %.1f ms over %d minutes\n", NR, f, nf, l, nl, l - f, minutes }' "$log"
