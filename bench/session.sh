# SPDX-License-Identifier: GPL-3.0-or-later
# A private desktop session for the benchmark, sourced by bench/run.sh: its own X server (no
# window manager), session bus and PulseAudio server with a null sink, and a private HOME and
# XDG folders. bench_session_start exports DISPLAY, DBUS_SESSION_BUS_ADDRESS and BENCH_SINK;
# bench_session_stop ends what it started, by process id.

bench_session_start() {
  bench_dir=$(mktemp -d /tmp/harnwick-bench.XXXXXX)
  export HOME=$bench_dir/home XDG_RUNTIME_DIR=$bench_dir/run XDG_CACHE_HOME=$bench_dir/cache \
    XDG_CONFIG_HOME=$bench_dir/config XDG_DATA_HOME=$bench_dir/data
  mkdir -p "$HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM PULSE_SERVER SESSION_MANAGER
  bench_x_start
  bench_bus_start
  bench_pulse_start
}

bench_session_stop() {
  bench_pulse_stop
  # The bus starts services on demand (the accessibility bus, for one): they end with it.
  [ -z "${bench_bus_pid:-}" ] || bench_kill_tree "$bench_bus_pid"
  [ -z "${bench_x_pid:-}" ] || { kill "$bench_x_pid" 2>/dev/null; wait "$bench_x_pid" 2>/dev/null; } || true
  [ -z "${bench_dir:-}" ] || rm -rf "$bench_dir"
}

bench_kill_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do
    bench_kill_tree "$child"
  done
  kill "$1" 2>/dev/null || true
}

bench_x_start() {
  # -displayfd lets the server pick a free display number itself; without -noreset it resets when
  # its last client leaves, and a client that connects meanwhile is refused.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$bench_dir/display" 2>"$bench_dir/xvfb.log" &
  bench_x_pid=$!
  local tries=0
  until [ -s "$bench_dir/display" ]; do
    ((++tries < 100)) || { echo "bench: Xvfb did not start" >&2; cat "$bench_dir/xvfb.log" >&2; return 1; }
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$bench_dir/display")"
}

bench_bus_start() {
  local out
  out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
  bench_bus_pid=$(sed -n 2p <<<"$out")
}

# The sound server: one null sink, kept running by a silent stream (an idle null sink answers
# with seconds of latency). Same recipe as the end-to-end tests' pulse_start; sink name in BENCH_SINK.
bench_pulse_start() {
  export BENCH_SINK=bench_sink
  pulseaudio --daemonize=yes -n --system=false --exit-idle-time=-1 --log-target=file:"$bench_dir/pulse.log" \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=$BENCH_SINK" \
    || { echo "bench: PulseAudio did not start" >&2; return 1; }
  pactl set-default-sink "$BENCH_SINK"
  pacat --playback --latency-msec=20 --raw --format=s16le --rate=44100 --channels=2 /dev/zero &
  bench_keepalive_pid=$!
  # What the idle sink rendered ahead must drain before onsets can be timed.
  local tries=0 latency
  until latency=$(pactl list sinks | sed -n 's/^[[:space:]]*Latency: \([0-9]*\) usec.*/\1/p' | head -n1) \
    && [ -n "$latency" ] && [ "$latency" -lt 30000 ]; do
    ((++tries < 100)) || { echo "bench: the null sink stays at ${latency:-?} us latency" >&2; return 1; }
    sleep 0.1
  done
}

bench_pulse_stop() {
  [ -z "${bench_keepalive_pid:-}" ] || kill "$bench_keepalive_pid" 2>/dev/null || true
  pulseaudio --kill 2>/dev/null || true
}
