# SPDX-License-Identifier: GPL-3.0-or-later
# A private PulseAudio server with a null sink, for tests that listen to what the program plays.
# Source this file from bash (also under set -euo pipefail); it works as root and as a normal
# user.
#
#   pulse_start                 start a server on sink "test_sink" (the default output), with a
#                               silent stream that keeps the sink running at low latency; exports
#                               HOME, XDG_RUNTIME_DIR, XDG_CACHE_HOME and PULSE_SERVER so that
#                               programs started afterwards from this shell play on it.
#   pulse_record_start FILE     record the sink's output into FILE (raw s16le, 44100 Hz, 2 channels)
#   pulse_record_stop           end that recording (waits until FILE is complete)
#   pulse_bursts FILE [GAP_MS]  print one line "START_MS LENGTH_MS" for each burst of sound in a
#                               recording (frames off zero by more than 32 of 32768: the sink
#                               is digitally silent otherwise); silences shorter than GAP_MS
#                               (default 20) join bursts
#   pulse_onset_frames FILE [GAP_MS]  print the frame (at PULSE_RATE) at which each burst of sound
#                               in a recording begins, as pulse_bursts finds them
#   pulse_settle                wait until the sink plays at low latency: after start-up, or after
#                               the server was stopped (SIGSTOP), when it renders the time it
#                               missed as fast as it can
#   pulse_kill                  kill the server at once, as a crash would (pulse_start works again)
#   pulse_stop                  stop server, streams and recording; remove the private folders.
#                               Call it from an EXIT trap: trap pulse_stop EXIT
#   pulse_isolate               no server at all: private empty folders and an unreachable
#                               PULSE_SERVER, so that a program cannot find any sound server
#
# PULSE_DIR holds the private folders and the server's log (pulse.log) while a server is up.
# PULSE_OPTIONS, if set, adds options of the daemon's own to pulse_start.

PULSE_RATE=44100
PULSE_CHANNELS=2
PULSE_DIR=""
_pulse_keepalive_pid=""
_pulse_record_pid=""

_pulse_private_dirs() {
  PULSE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/harnwick-pulse.XXXXXX")
  mkdir -p "$PULSE_DIR/home" "$PULSE_DIR/runtime" "$PULSE_DIR/cache"
  chmod 0700 "$PULSE_DIR/runtime"
  export HOME="$PULSE_DIR/home" XDG_RUNTIME_DIR="$PULSE_DIR/runtime" XDG_CACHE_HOME="$PULSE_DIR/cache"
}

pulse_start() {
  [ -n "$PULSE_DIR" ] || _pulse_private_dirs
  export PULSE_SERVER="unix:$PULSE_DIR/runtime/pulse/native"
  # -n: no default.pa, so nothing probes real hardware; without module-suspend-on-idle the
  # null sink never suspends.
  pulseaudio -D -n --system=false --exit-idle-time=-1 --disallow-exit \
    --log-target="file:$PULSE_DIR/pulse.log" \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=test_sink rate=$PULSE_RATE channels=$PULSE_CHANNELS" ${PULSE_OPTIONS:-} || return 1
  local tries
  for tries in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl set-default-sink test_sink || return 1
  # An idle null sink runs at about 2 s latency and records come out empty or of random length.
  pacat --playback --latency-msec=20 --raw --format=s16le --rate=$PULSE_RATE \
    --channels=$PULSE_CHANNELS /dev/zero 2>>"$PULSE_DIR/pulse.log" &
  _pulse_keepalive_pid=$!
  # The sink rendered up to 2 s ahead while it was idle: wait until that has drained.
  pulse_settle
}

pulse_settle() {
  local tries
  for tries in $(seq 100); do
    [ "$(_pulse_sink_latency_us)" -lt 30000 ] 2>/dev/null && return 0
    sleep 0.1
  done
  echo "pulse_settle: the sink did not come down to low latency" >&2
  return 1
}

_pulse_sink_latency_us() {
  pactl list sinks | sed -n 's/^[[:space:]]*Latency: \([0-9]*\) usec.*/\1/p' | head -n 1
}

pulse_record_start() {
  parec --latency-msec=20 -d test_sink.monitor --raw --format=s16le --rate=$PULSE_RATE \
    --channels=$PULSE_CHANNELS >"$1" 2>>"$PULSE_DIR/pulse.log" &
  _pulse_record_pid=$!
  local tries
  for tries in $(seq 50); do
    [ "$(pactl list short source-outputs | wc -l)" -ge 1 ] && return 0
    sleep 0.1
  done
  echo "pulse_record_start: the recording did not connect" >&2
  return 1
}

pulse_record_stop() {
  [ -n "$_pulse_record_pid" ] || return 0
  # parec writes what it has buffered when it gets SIGINT.
  kill -INT "$_pulse_record_pid" 2>/dev/null || true
  wait "$_pulse_record_pid" 2>/dev/null || true
  _pulse_record_pid=""
}

pulse_bursts() {
  local file=$1 gap_ms=${2:-20}
  od -An -v -td2 -w$((2 * PULSE_CHANNELS)) "$file" | awk -v rate=$PULSE_RATE -v gap_ms="$gap_ms" '
    # A frame sounds when any channel is off zero by more than rounding noise.
    { loud = 0
      for (i = 1; i <= NF; i++) if ($i > 32 || $i < -32) loud = 1
      if (loud) {
        if (start < 0 || n - last > gap_ms * rate / 1000) {
          if (start >= 0) printf "%d %d\n", start * 1000 / rate, (last - start + 1) * 1000 / rate
          start = n
        }
        last = n
      }
      n++ }
    BEGIN { start = -1 }
    END { if (start >= 0) printf "%d %d\n", start * 1000 / rate, (last - start + 1) * 1000 / rate }'
}

pulse_onset_frames() {
  local file=$1 gap_ms=${2:-20}
  od -An -v -td2 -w$((2 * PULSE_CHANNELS)) "$file" | awk -v gap=$((gap_ms * PULSE_RATE / 1000)) '
    { loud = 0
      for (i = 1; i <= NF; i++) if ($i > 32 || $i < -32) loud = 1
      if (loud) {
        if (last < 0 || n - last > gap) print n
        last = n
      }
      n++ }
    BEGIN { last = -1 }'
}

pulse_kill() {
  [ -n "$PULSE_DIR" ] || return 0
  local pid
  pid=$(cat "$PULSE_DIR/runtime/pulse/pid" 2>/dev/null) || return 0
  kill -KILL "$pid" 2>/dev/null || true
  local tries
  for tries in $(seq 100); do
    _pulse_alive "$pid" || break
    sleep 0.05
  done
  rm -f "$PULSE_DIR/runtime/pulse/pid" "$PULSE_DIR/runtime/pulse/native"
  _pulse_end_keepalive
}

# The daemon is no child of ours: where no init reaps it, it stays a zombie.
_pulse_alive() {
  [ -e "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

_pulse_end_keepalive() {
  [ -n "$_pulse_keepalive_pid" ] || return 0
  kill "$_pulse_keepalive_pid" 2>/dev/null || true
  wait "$_pulse_keepalive_pid" 2>/dev/null || true
  _pulse_keepalive_pid=""
}

pulse_stop() {
  pulse_record_stop
  _pulse_end_keepalive
  if [ -n "$PULSE_DIR" ]; then
    pulseaudio --kill 2>/dev/null || true
    local tries
    for tries in $(seq 50); do
      [ -e "$PULSE_DIR/runtime/pulse/pid" ] || break
      sleep 0.1
    done
    pulse_kill
    rm -rf "$PULSE_DIR"
    PULSE_DIR=""
  fi
}

pulse_isolate() {
  [ -n "$PULSE_DIR" ] || _pulse_private_dirs
  export PULSE_SERVER="unix:$PULSE_DIR/runtime/no-server-here"
}
