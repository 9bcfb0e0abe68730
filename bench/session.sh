# SPDX-License-Identifier: GPL-3.0-or-later
# A private desktop session for the benchmark, sourced by bench/run.sh: the end-to-end tests'
# own X server (no window manager here), session bus and PulseAudio server with a null sink,
# and a private HOME and XDG folders. bench_session_start exports DISPLAY,
# DBUS_SESSION_BUS_ADDRESS, PULSE_SERVER and BENCH_SINK; bench_session_stop ends what it started,
# by process id.
bench_here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$bench_here/tests/e2e/session.sh"
source "$bench_here/tests/e2e/pulse.sh"

bench_session_start() {
  bench_dir=$(mktemp -d /tmp/harnwick-bench.XXXXXX)
  export HOME=$bench_dir/home XDG_RUNTIME_DIR=$bench_dir/runtime XDG_CACHE_HOME=$bench_dir/cache \
    XDG_CONFIG_HOME=$bench_dir/config XDG_DATA_HOME=$bench_dir/data
  mkdir -p "$HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM PULSE_SERVER SESSION_MANAGER
  session_start_x "$bench_dir" || { echo "bench: Xvfb did not start" >&2; cat "$bench_dir/xvfb.log" >&2; return 1; }
  bench_x_pid=$SESSION_X_PID
  session_start_bus
  bench_bus_pid=$SESSION_BUS_PID
  # The sound server keeps its socket and log in the session's own folders.
  PULSE_DIR=$bench_dir
  pulse_start || { echo "bench: PulseAudio did not start" >&2; return 1; }
  export BENCH_SINK=test_sink
}

bench_session_stop() {
  pulse_stop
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
