#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a generated clip of exactly 1069056 bytes with the real player, offscreen, while a
# private PulseAudio server records what it plays: frames must change, the clip must loop, and
# its tone must come out at full volume.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/pulse.sh"
work=$(mktemp -d)
cleanup() {
  pulse_stop
  rm -rf "$work"
}
trap cleanup EXIT
# The player gets the server's private HOME, runtime and cache folders too.
pulse_start

"$here/make_clip.sh" "$work/harnwick.avi" 2
export HARNWICK_CLIP=$work/harnwick.avi QT_QPA_PLATFORM=offscreen
test_binary=$HARNWICK_BUILD/tests/info/tst_real_player

# In the sanitized build, LeakSanitizer's own tracer now and then crashes while it stops the
# player's many threads for the leak check at exit ("Tracer caught signal 11" in the process's
# report, then "LeakSanitizer has encountered a fatal error"): a fault of the sanitizer runtime
# that says nothing about the player. Such a run is made once more; any other failure fails.
leak_check_crashed() {
  local reports
  reports=$(sed -n 's/.*log_path=\([^:]*\).*/\1/p' <<<"${ASAN_OPTIONS:-}")
  [ -n "$reports" ] && grep -qs "^Tracer caught signal" "$reports.$1" &&
    grep -qs "LeakSanitizer has encountered a fatal error" "$reports.$1"
}

# run_player_test RECORDING TEST_FUNCTION...: records the sink into RECORDING meanwhile, unless
# RECORDING is empty.
run_player_test() {
  local recording=$1 pid status
  shift
  for _ in 1 2; do
    [ -z "$recording" ] || pulse_record_start "$recording"
    "$test_binary" "$@" &
    pid=$!
    status=0
    wait "$pid" || status=$?
    [ -z "$recording" ] || pulse_record_stop
    ((status == 0)) && return 0
    leak_check_crashed "$pid" || break
    echo "LeakSanitizer's tracer crashed at the exit of process $pid ($*): running it again"
  done
  echo "FAIL: tst_real_player $* exited with status $status" >&2
  exit 1
}

# One player alone while recording, so that no other clip's sound mixes in.
run_player_test "$work/heard.raw" playsAtOnceInALoopAtFullVolume
run_player_test "" clicksDoNotPauseIt aMissingClipStaysBlack informationWindowPlaysTheClipHiddenOrNot \
  closedPlayersKeepNoMemory

# Full volume: the tone comes out as loud as it is in the clip (a sine of peak 0.125 has an RMS
# of 0.0884), taken as the median over 10 ms windows that sound; and every pass sounds: at least
# 5.5 s of the little more than 6 s played (one pass lasts 2 s, a silent pass leaves 4 s at most).
python3 - "$work/heard.raw" <<'PY'
import array, math, statistics, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
window = 441 * 2
levels = []
for start in range(0, len(samples) - window, window):
    chunk = samples[start:start + window]
    levels.append(math.sqrt(sum(v * v for v in chunk) / window) / 32768)
sounding = [level for level in levels if level > 0.01]
level = statistics.median(sounding) if sounding else 0
print(f"heard {len(sounding) / 100:.2f} s of sound at a median RMS of {level:.4f} (clip: 0.0884)")
sys.exit(0 if len(sounding) >= 550 and 0.080 < level < 0.097 else 1)
PY
