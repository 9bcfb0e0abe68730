#!/usr/bin/env bash
# Plays a generated clip of exactly 1069056 bytes with the real player, offscreen, while a
# private PulseAudio server records what it plays: frames must change, the clip must loop, and
# its tone must come out at full volume.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  pulseaudio --kill 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

pulseaudio -D --exit-idle-time=-1 --system=false --disable-shm=true -n \
  --load="module-native-protocol-unix" --load="module-null-sink sink_name=test_sink"
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink test_sink
# An idle null sink answers late: keep a silent stream going and record with a short latency.
pacat --playback --latency-msec=20 --raw --format=s16le --rate=44100 --channels=2 /dev/zero &
pids+=($!)

"$here/make-clip.sh" "$work/harnwick.avi" 2
export HARNWICK_CLIP=$work/harnwick.avi QT_QPA_PLATFORM=offscreen
test_binary=$HARNWICK_BUILD/tests/info/info_real_player

# One player alone while recording, so that no other clip's sound mixes in.
parec --latency-msec=20 -d test_sink.monitor --format=s16le --rate=44100 --channels=2 >"$work/heard.raw" &
recorder=$!
pids+=("$recorder")
"$test_binary" playsAtOnceInALoopAtFullVolume
kill "$recorder"
wait "$recorder" 2>/dev/null || true
"$test_binary" clicksDoNotPauseIt aMissingClipStaysSilent informationWindowPlaysTheClipHiddenOrNot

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
