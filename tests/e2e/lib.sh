# Shared helpers for end-to-end tests: a private X server, the real binary, screenshots.
# Source it; call e2e_init first. Everything started here is stopped by the EXIT trap.
#   e2e_init NAME         private HOME/XDG dirs under $HARNWICK_BUILD/e2e/NAME, artifacts dir
#   e2e_start_x [wm]      Xvfb on a free display (exports DISPLAY); "openbox" also starts a WM
#   e2e_start_alarm [env...]  starts $HARNWICK_BIN (optionally under "env ..."), waits for its window
#   e2e_window_id TITLE   the visible window with that title
#   e2e_shot NAME         screenshot of the whole screen into $ARTIFACTS/NAME.png
#   e2e_pixel FILE X Y    "R G B" of a pixel of a screenshot
#   e2e_fail MSG          prints and exits 1

set -euo pipefail
E2E_PIDS=()

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap e2e_cleanup EXIT

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

e2e_init() {
  local name=$1
  E2E_DIR="$HARNWICK_BUILD/e2e/$name"
  ARTIFACTS="$HARNWICK_ARTIFACTS/$name"
  rm -rf "$E2E_DIR"
  mkdir -p "$E2E_DIR/home" "$E2E_DIR/runtime" "$E2E_DIR/cache" "$ARTIFACTS"
  chmod 700 "$E2E_DIR/runtime"
  export HOME="$E2E_DIR/home" XDG_RUNTIME_DIR="$E2E_DIR/runtime" XDG_CACHE_HOME="$E2E_DIR/cache"
  export NO_AT_BRIDGE=1
  unset QT_QPA_PLATFORM
}

e2e_start_x() {
  # Tests run side by side: each tries display numbers of its own choosing, at random, rather
  # than racing the others for the lowest free one.
  local fifo="$E2E_DIR/displayfd" num="" tries pid
  for tries in $(seq 1 20); do
    local candidate=$((100 + RANDOM % 800))
    [ -e "/tmp/.X$candidate-lock" ] && continue
    rm -f "$fifo"; mkfifo "$fifo"
    Xvfb ":$candidate" -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset 9>"$fifo" >"$E2E_DIR/xvfb.log" 2>&1 &
    pid=$!
    if read -r -t 10 num <"$fifo" && kill -0 "$pid" 2>/dev/null && xdpyinfo -display ":$num" >/dev/null 2>&1; then
      E2E_PIDS+=("$pid")
      break
    fi
    kill "$pid" 2>/dev/null || true
    num=""
  done
  [ -n "$num" ] || e2e_fail "Xvfb did not start"
  export DISPLAY=":$num"
  if [ "${1:-}" = openbox ]; then
    openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    sleep 0.5
  fi
}

e2e_window_id() {
  local title=$1 id="" i
  for i in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

e2e_start_alarm() {
  "$@" "$HARNWICK_BIN" >"$E2E_DIR/alarm.log" 2>&1 &
  ALARM_PID=$!
  E2E_PIDS+=($ALARM_PID)
  ALARM_WIN=$(e2e_window_id "Harnwick Alarm") || e2e_fail "no window 'Harnwick Alarm'"
  sleep 0.3
}

e2e_shot() {
  import -window root "$ARTIFACTS/$1.png"
}

e2e_pixel() {
  convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)] %[fx:int(255*u.p{$2,$3}.g)] %[fx:int(255*u.p{$2,$3}.b)]" info:
}

# Client area of a window as "X Y W H" (absolute), read from xwininfo.
e2e_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
