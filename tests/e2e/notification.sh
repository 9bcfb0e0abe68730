#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ringing alarm as a screen-reader user hears it, under openbox with Debian's notification
# daemon and Orca: at each firing the desktop's notification speaks the reminder once, within a
# second of the alarm second, whichever window has the keyboard (the alarm window, the
# information window, another program). Its Stop stops the alarm; dismissing it does not. Stop
# in the window withdraws it, and the window asks for attention from the firing until Stop.
# The four firings go to one daemon: each is shown and heard after the ones before were taken
# down, and each bubble is gone once its alarm is stopped.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"
source "$(dirname "$0")/orca.sh"
e2e_init notification
e2e_start_x openbox
atspi_start
# The record of the calls and signals of the notification service.
dbus-monitor --session "interface='org.freedesktop.Notifications'" >"$E2E_DIR/bus.log" 2>&1 &
e2e_track $!
orca_start
e2e_start_alarm
alarm() { ATSPI_WINDOW="Harnwick Alarm" tree "$@"; }
# A click on a button of the daemon's window, as a user clicks it (it takes no action over AT-SPI).
click_daemon() { xdotool mousemove $(/usr/bin/python3 "$ATSPI_TREE" notification-daemon centre "push button" "$1") click 1; }
reminder="Water the plants & ferns"
heard="Notification The alarm rings $reminder"

start_daemon() {
  /usr/lib/notification-daemon/notification-daemon --replace >>"$E2E_DIR/daemon.log" 2>&1 &
  e2e_track $!
  e2e_wait_until 20 "no notification daemon" eval 'dbus-send --session --print-reply --dest=org.freedesktop.Notifications \
    /org/freedesktop/Notifications org.freedesktop.Notifications.GetCapabilities >/dev/null 2>&1'
}
# The daemon's bubbles: windows named "Notification" (its own small windows have other names).
bubbles() { xwininfo -root -tree | grep -c '"Notification": ("notification-daemon"' || true; }
# gone CASE: the bubble is taken down, and nothing more is said of a notification.
gone() {
  local mark
  mark=$(orca_mark)
  e2e_wait_until 10 "$1: the bubble stayed after Stop: $(xwininfo -root -tree | grep notification-daemon)" eval '(($(bubbles) == 0))'
  sleep 1
  ! orca_said "$mark" | grep -q Notification || e2e_fail "$1: Orca spoke after Stop: $(orca_said "$mark")"
  echo "$1: no bubble after Stop, nothing more said"
}
ms_of_day() { # HH:MM:SS[.ffffff]
  local h m s
  IFS=: read -r h m s <<<"$1"
  echo $(((10#$h * 3600 + 10#$m * 60) * 1000 + $(awk -v s="$s" 'BEGIN { printf "%d", s * 1000 }')))
}
urgent() { xprop -id "$ALARM_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; }

alarm act label " Click & write a message " Press
atspi_wait_for tree details reminder_box 'dialog\|Tolvane Alarm\|\|showing,enabled\|' "no reminder box"
ATSPI_WINDOW="Tolvane Alarm" tree type text "WRITE A SMALL MESSAGE THAT WILL REMIND YOU THE PURPOSE OF THIS ALARM SETTING" \
  "$reminder"
ATSPI_WINDOW="Tolvane Alarm" tree press OK

SET_AT=""
newly_armed() { # CASE: sets SET_AT to the armed time HH:MM:SS once the caption shows a new one
  local shown
  alarm details >"$ARTIFACTS/armed_$1.txt" 2>/dev/null || return 1
  shown=$(grep -oE '^label\|Alarm Set at: [0-9]{2} : [0-9]{2} : [0-9]{2}\|' "$ARTIFACTS/armed_$1.txt" | tr -d ' |' | cut -d: -f2-)
  [ -n "$shown" ] && [ "$shown" != "$SET_AT" ] && SET_AT=$shown
}

# fire CASE: arms two seconds and waits for the reminder to be heard; checks it is heard once,
# within a second of the alarm second. Sets MARK (Orca's log before the firing).
fire() {
  local set_at said_at late
  alarm type text "Duration seconds" 2
  MARK=$(orca_mark)
  alarm press OK
  # The caption keeps the time armed before until this arming shows.
  e2e_wait_until 20 "$1: not armed" newly_armed "$1"
  set_at=$SET_AT
  orca_wait_said "$MARK" "$heard" "$1: the reminder was not heard"
  # Long enough for a second utterance to show.
  sleep 2
  orca_said_at "$MARK" >"$ARTIFACTS/said_$1.txt"
  echo "$1: Orca said from the firing on:"
  sed 's/^/  /' "$ARTIFACTS/said_$1.txt"
  [ "$(grep -c " Notification " "$ARTIFACTS/said_$1.txt")" -eq 1 ] || e2e_fail "$1: not heard exactly once"
  said_at=$(grep -F " $heard" "$ARTIFACTS/said_$1.txt" | cut -d' ' -f1)
  late=$(($(ms_of_day "$said_at") - $(ms_of_day "$set_at")))
  # The program's part: its Notify on the bus (dbus-monitor's time, seconds since the epoch).
  sent_at=$(date -d "@$(grep -F 'member=Notify' "$E2E_DIR/bus.log" | tail -n1 | sed -n 's/.*time=\([0-9.]*\) .*/\1/p')" +%T.%N)
  sent=$(($(ms_of_day "$sent_at") - $(ms_of_day "$set_at")))
  echo "$1: sent $sent ms and heard $late ms after the start of the alarm second $set_at"
  ((sent >= 0 && sent <= 500)) || e2e_fail "$1: the notification was sent $sent ms after the start of the alarm second"
  ((late >= 0 && late <= 1000)) || e2e_fail "$1: heard $late ms after the start of the alarm second"
}
stopped() { atspi_wait_for alarm details "stopped_$1" 'push button\|OK\|\|showing,enabled\|Press.*' "$1: not stopped"; }
closed_by_call() { # the service's NotificationClosed with reason 3, "closed by a call to CloseNotification"
  grep -A2 'member=NotificationClosed' "$E2E_DIR/bus.log" | grep -c 'uint32 3' || true
}

# The alarm window has the keyboard; the notification's own Stop button stops the alarm.
start_daemon
e2e_wait_until 20 "the alarm window has not the keyboard" eval '[ "$(xdotool getwindowfocus getwindowname)" = "Harnwick Alarm" ]'
fire alarm_window
click_daemon Stop
stopped alarm_window
gone alarm_window
echo "alarm_window: the notification's Stop stopped the alarm"

# The information window has the keyboard; Stop in the alarm window withdraws the notification,
# and the window asks for attention until then.
xdotool key F1
e2e_wait_until 20 "the information window has not the keyboard" eval '[ "$(xdotool getwindowfocus getwindowname)" = " Program Informations" ]'
fire info_window
[ "$(xdotool getwindowfocus getwindowname)" = " Program Informations" ] || e2e_fail "the keyboard left the information window"
urgent || e2e_fail "info_window: no urgency while ringing"
closed_before=$(closed_by_call)
alarm press Stop
stopped info_window
e2e_wait_until 10 "info_window: the notification was not withdrawn at Stop" eval '(($(closed_by_call) > closed_before))'
e2e_wait_until 10 "info_window: the urgency stayed after Stop" eval '! urgent'
gone info_window
echo "info_window: the keyboard stayed there; urgent while ringing; Stop withdrew the notification and the urgency"

# Another program has the keyboard; dismissing the notification leaves the alarm ringing.
xterm -title xterm &
e2e_track $!
e2e_wait_until 20 "xterm has not the keyboard" eval '[ "$(xdotool getwindowfocus getwindowname)" = xterm ]'
fire xterm
urgent || e2e_fail "xterm: no urgency while ringing"
click_daemon ""
e2e_wait_until 10 "xterm: the notification was not dismissed" eval 'grep -A2 "member=NotificationClosed" "$E2E_DIR/bus.log" | grep -q "uint32 2"'
atspi_wait_for alarm details dismissed 'label\|Seconds since the alarm rang ([5-9]|[1-9][0-9])\|\|showing,enabled\|' "xterm: not ringing on after the dismissal"
urgent || e2e_fail "xterm: no urgency after the dismissal"
alarm press Stop
stopped xterm
e2e_wait_until 10 "xterm: the urgency stayed after Stop" eval '! urgent'
gone xterm
[ "$(xdotool getwindowfocus getwindowname)" = xterm ] || e2e_fail "the keyboard left xterm"
echo "xterm: dismissed, the alarm rang on; urgent until Stop; the keyboard stayed in xterm"

# After a withdrawal and a dismissal, the next notification's Stop still stops its alarm.
fire again
click_daemon Stop
stopped again
gone again
echo "again: the notification's Stop stopped the alarm"
echo "notification: ok"
