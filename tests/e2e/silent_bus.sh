#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A session bus or a notification service that is missing or never answers holds up nothing:
# with no bus the program starts as ever; with a bus that
# accepts connections and never answers, or whose daemon is stopped (SIGSTOP) before the start,
# the window shows within 2 s and the program says once that screen readers are off; with the
# bus daemon or the notification daemon stopped after the start, the alarm still rings on its
# second with its sound and comes forward, and the program ends within 250 ms of the close box.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pulse.sh"
e2e_init silent_bus
pulse_start || e2e_fail "no sound server"
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x openbox
silence_line="harnwick-alarm: the session bus does not answer: no screen reader and no desktop notifications"

# start CASE [env...]: starts the program; the window must show within 2 s.
start() {
  local name=$1 launch shown
  shift
  launch=$(e2e_now_ms)
  e2e_start_alarm "$@"
  shown=$(($(e2e_now_ms) - launch))
  echo "$name: window shown and painted $shown ms after the start"
  ((shown < 2000)) || e2e_fail "$name: the window took $shown ms"
}
# rings CASE: arms 2 s from the keyboard, hides the window and expects it back, ringing, at the
# alarm second: the second shown at OK, plus two (OK's second is the one before or after the click).
rings() {
  local before after earliest latest back bursts
  e2e_click_alarm Text2_2
  xdotool key ctrl+a type 2
  pulse_record_start "$E2E_DIR/$1.raw"
  before=$(e2e_now_ms)
  e2e_click_alarm OK
  after=$(e2e_now_ms)
  earliest=$(($(e2e_floor_div "$before" 1000) * 1000 + 2000))
  latest=$(($(e2e_floor_div "$after" 1000) * 1000 + 2000))
  e2e_wait_until 10 "$1: not armed" eval '! e2e_label_is "$DESIGN_FLASH_BLACK"'
  e2e_click_alarm Label8
  e2e_wait_until 10 "$1: not hidden" eval '! e2e_alarm_shown'
  e2e_wait_until 10 "$1: the window did not come back" e2e_alarm_shown
  back=$(e2e_now_ms)
  sleep 1.2
  pulse_record_stop
  bursts=$(pulse_bursts "$E2E_DIR/$1.raw" 60 | wc -l)
  echo "$1: OK clicked from +$((before % 1000)) to +$((after % 1000)) ms into its second; the window back $((back - latest)) ms after the start of the alarm second (looked every 0.1 s); $bursts sounds recorded"
  ((back >= earliest && back <= latest + 800)) || e2e_fail "$1: back $((back - latest)) ms after the alarm second"
  ((bursts >= 2)) || e2e_fail "$1: $bursts sounds"
}
stop_alarm() {
  e2e_click_alarm Stopp
  e2e_wait_until 10 "Stop not handled" eval '[ "$(e2e_alarm_pixel $(e2e_alarm_inside Label10))" != "0 0 192" ]'
}
end_alarm() { kill "$ALARM_PID"; wait "$ALARM_PID" 2>/dev/null || true; }
said_once() { # CASE
  [ "$(cat "$E2E_DIR/alarm.log")" = "$silence_line" ] || e2e_fail "$1: the program said: $(cat "$E2E_DIR/alarm.log")"
}

# No session bus at all, where one is named: screen readers off without a word, the alarm rings.
start no_bus env DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/no_bus"
[ ! -s "$E2E_DIR/alarm.log" ] || e2e_fail "no_bus: the program said: $(cat "$E2E_DIR/alarm.log")"
rings no_bus
stop_alarm
end_alarm

# A bus that accepts connections and never answers.
socket=$E2E_DIR/silent_bus
/usr/bin/python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(16)
held = []
while True:
    held.append(s.accept()[0])
' "$socket" &
e2e_track $!
e2e_wait_until 10 "no silent bus" test -S "$socket"
start silent_bus env DBUS_SESSION_BUS_ADDRESS="unix:path=$socket"
said_once silent_bus
rings silent_bus
stop_alarm
end_alarm

# The session's bus daemon stopped before the start.
session_start_bus
e2e_track "$SESSION_BUS_PID"
kill -STOP "$SESSION_BUS_PID"
start stopped_bus
said_once stopped_bus
rings stopped_bus
stop_alarm
end_alarm
kill -CONT "$SESSION_BUS_PID"

# With the bus answering at the start: no notification service yet; then with one, the bus
# daemon stopped, then the notification daemon.
start answering_bus
[ ! -s "$E2E_DIR/alarm.log" ] || e2e_fail "the program said: $(cat "$E2E_DIR/alarm.log")"
rings no_notification_service
stop_alarm
/usr/lib/notification-daemon/notification-daemon --replace >"$E2E_DIR/daemon.log" 2>&1 &
daemon=$!
e2e_track "$daemon"
e2e_wait_until 20 "no notification daemon" eval 'dbus-send --session --print-reply --dest=org.freedesktop.Notifications \
  /org/freedesktop/Notifications org.freedesktop.Notifications.GetCapabilities >/dev/null 2>&1'
# close_box CASE: the close box while ringing; the program must end within 250 ms. Under
# AddressSanitizer, whose end of a process (its leak scan, its shadow memory) is not the
# program's, the check is only that it ends: loaded, it took up to 539 ms there.
close_limit_ms=250
[ -z "${ASAN_OPTIONS:-}" ] || close_limit_ms=1000
# The times are bash's own clock, read just before wmctrl and right after each look: a date
# spawned for each would add its own start to the figure.
close_box() {
  local close now ended
  close=${EPOCHREALTIME/./}
  wmctrl -c "Harnwick Alarm"
  for _ in $(seq 1 500); do
    kill -0 "$ALARM_PID" 2>/dev/null || break
    sleep 0.01
  done
  now=${EPOCHREALTIME/./}
  ended=$(((now - close) / 1000))
  echo "$1: the program ended $ended ms after the close box, ringing (looked every 10 ms)"
  ((ended <= close_limit_ms)) || e2e_fail "$1: the program ended $ended ms after the close box"
}
kill -STOP "$SESSION_BUS_PID"
rings bus_stopped_after_start
close_box bus_stopped_after_start
kill -CONT "$SESSION_BUS_PID"
start answering_bus_again
kill -STOP "$daemon"
rings notification_daemon_stopped
close_box notification_daemon_stopped
kill -CONT "$daemon"
echo "silent bus: ok"
