#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a Wayland compositor (weston, headless): with Wayland alone the program runs there and
# says nothing about what Wayland cannot do; where DISPLAY is set as well (XWayland) it takes
# X11, so that placement and staying on top keep working, unless the user names Wayland.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"
e2e_init wayland
weston --backend=headless-backend.so --socket=wl-harnwick --idle-time=0 --no-config >"$E2E_DIR/weston.log" 2>&1 &
e2e_track $!
(e2e_wait_until 20 "weston did not start" test -S "$XDG_RUNTIME_DIR/wl-harnwick") || { cat "$E2E_DIR/weston.log" >&2; exit 1; }
atspi_start
unset DISPLAY

# start NAME [VAR=VALUE...]: the program, until its window shows over AT-SPI.
start() {
  local name=$1
  shift
  env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" "$HARNWICK_BIN" >"$E2E_DIR/$name.log" 2>&1 &
  ALARM_PID=$!
  e2e_track "$ALARM_PID"
  shown_or_ended() {
    kill -0 "$ALARM_PID" 2>/dev/null || { cat "$E2E_DIR/$name.log" >&2; e2e_fail "$name: the program ended"; }
    _atspi_has_lines tree dump "$name" 'frame\|Harnwick Alarm\|\|.*showing.*'
  }
  e2e_wait_until 20 "$name: no alarm window over AT-SPI" shown_or_ended
}

stop() {
  kill "$ALARM_PID"
  wait "$ALARM_PID" 2>/dev/null || true
}

# wait_until NAME line-pattern message: reads the tree until a line matches.
wait_until() { atspi_wait_for tree dump "$1" "$2" "$3"; }

# A whole alarm, and the information window, with nothing said about placement or raising.
start wayland_only WAYLAND_DISPLAY=wl-harnwick
tree type text "Duration seconds" 2
tree press OK
wait_until wayland_only_armed 'label\|Alarm Set at: [0-9]{2} : [0-9]{2} : [0-9]{2}\|\|.*showing.*' "wayland_only: not armed"
wait_until wayland_only_ringing 'label\| REMINDING FOR THE MORE IMPORTANT JOB \|\|.*showing.*' "wayland_only: no ring"
tree press Stop
tree act image "Harnwick logo" Press
wait_until wayland_only_info 'frame\| Program Informations\|\|.*showing.*' "wayland_only: no information window"
stop
[ ! -s "$E2E_DIR/wayland_only.log" ] || e2e_fail "wayland_only printed: $(cat "$E2E_DIR/wayland_only.log")"
echo "wayland only: shown, rang, information window opened, nothing printed"

# XWayland stands in as an Xvfb beside the compositor, in a Wayland session.
e2e_start_x
start xwayland WAYLAND_DISPLAY=wl-harnwick XDG_SESSION_TYPE=wayland
ALARM_WIN=$(e2e_window_id "Harnwick Alarm") || e2e_fail "xwayland: no X11 window"
read -r x y _ _ < <(e2e_geometry "$ALARM_WIN")
[ "$x $y" = "180 110" ] || e2e_fail "xwayland: window at $x $y, not placed at 180 110"
xprop -id "$ALARM_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || e2e_fail "xwayland: not asked to stay on top"
stop
echo "Wayland session with DISPLAY: on X11, placed at $x $y and kept above"

start wayland_named QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wl-harnwick XDG_SESSION_TYPE=wayland
e2e_alarm_shown && e2e_fail "wayland_named: window on X11"
stop
echo "QT_QPA_PLATFORM=wayland beside DISPLAY: on Wayland"
echo "wayland: ok"
