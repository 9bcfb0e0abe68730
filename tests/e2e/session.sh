# SPDX-License-Identifier: GPL-3.0-or-later
# The private desktop session that the end-to-end tests and the benchmark run the program in:
# an X server, a session bus; the sound server is tests/e2e/pulse.sh. Source it from bash. Each
# call says what it started in a variable, and the caller stops it.
#   session_start_x LOGDIR   Xvfb (1024x768x24) on a free display; exports DISPLAY and sets
#                            SESSION_X_PID; returns 1 if no server started
#   session_start_bus        a session bus of its own; exports DBUS_SESSION_BUS_ADDRESS and sets
#                            SESSION_BUS_PID

session_start_x() {
  # Sessions start side by side: each tries display numbers of its own choosing, at random,
  # rather than racing the others for the lowest free one.
  local fifo="$1/displayfd" num="" pid
  for _ in $(seq 1 20); do
    local candidate=$((100 + RANDOM % 800))
    [ -e "/tmp/.X$candidate-lock" ] && continue
    rm -f "$fifo"
    mkfifo "$fifo"
    # Without -noreset the server resets when its last client leaves, and refuses one that
    # connects meanwhile.
    Xvfb ":$candidate" -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset 9>"$fifo" >"$1/xvfb.log" 2>&1 &
    pid=$!
    if read -r -t 10 num <"$fifo" && kill -0 "$pid" 2>/dev/null && xdpyinfo -display ":$num" >/dev/null 2>&1; then
      SESSION_X_PID=$pid
      export DISPLAY=":$num"
      return 0
    fi
    kill "$pid" 2>/dev/null || true
    num=""
  done
  return 1
}

session_start_bus() {
  local out
  out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
  SESSION_BUS_PID=$(sed -n 2p <<<"$out")
}
