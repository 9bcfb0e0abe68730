#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ringing alarm as a screen reader hears of it, under openbox: at each firing, once, an
# object of role alert shows, named "Alarm: " and the reminder, while the keyboard stays in the
# window in use (here the information window).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"
e2e_init alert
e2e_start_x openbox
atspi_start
e2e_start_alarm env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
alarm() { ATSPI_WINDOW="Harnwick Alarm" tree "$@"; }
info_shown() { xdotool search --onlyvisible --name '^ Program Informations$' >/dev/null 2>&1; }
keyboard_in_info() { # when
  [ "$(atspi_focused)" = "page tab|Varlo 3.10" ] || e2e_fail "the keyboard left the information window $1: $(atspi_focused)"
}
alert_line='object:state-changed:showing|alert|Alarm: Water the plants|1'
alerts() { grep -cxF "$alert_line" "$ARTIFACTS/showing.txt" || true; }

alarm act label " Click & write a message " Press
atspi_wait_for tree details reminder_box 'dialog\|Tolvane Alarm\|\|showing,enabled\|' "no reminder box"
ATSPI_WINDOW="Tolvane Alarm" tree type text "WRITE A SMALL MESSAGE THAT WILL REMIND YOU THE PURPOSE OF THIS ALARM SETTING" \
  "Water the plants"
ATSPI_WINDOW="Tolvane Alarm" tree press OK
alarm type text "Duration seconds" 3

tree listen object:state-changed:showing 100 >"$ARTIFACTS/showing.txt" 2>"$E2E_DIR/listen.err" &
e2e_track $!
e2e_wait_until 20 "the event listener did not start" grep -q listening "$E2E_DIR/listen.err"

# The information window, opened from the keyboard, has the keyboard when the alarm rings.
e2e_wait_until 20 "the alarm window has not the keyboard" eval '[ "$(atspi_focused)" = "radio button|Inside Computer Asterisk" ]'
xdotool key F1
e2e_wait_until 20 "F1 opened no information window" info_shown
e2e_wait_until 20 "the information window has not the keyboard" eval '[ "$(atspi_focused)" = "page tab|Varlo 3.10" ]'
alarm press OK
e2e_wait_until 20 "no alert at the first firing" eval '[ "$(alerts)" -ge 1 ]'
e2e_shot first_firing
keyboard_in_info "at the first firing"
# Several ticks of ringing, and still the one alert.
atspi_wait_for alarm details ringing 'label\|Seconds since the alarm rang [2-9]\|\|showing,enabled\|' "not ringing on"
[ "$(alerts)" -eq 1 ] || e2e_fail "$(alerts) alerts at one firing"
keyboard_in_info "while ringing"
alarm press Stop
atspi_wait_for alarm details stopped 'push button\|OK\|\|showing,enabled\|Press.*' "not stopped"

alarm press OK
e2e_wait_until 20 "no alert at the second firing" eval '[ "$(alerts)" -ge 2 ]'
atspi_wait_for alarm details ringing_again 'label\|Seconds since the alarm rang [2-9]\|\|showing,enabled\|' "not ringing again"
[ "$(alerts)" -eq 2 ] || e2e_fail "$(alerts) alerts at two firings"
keyboard_in_info "at the second firing"
alarm press Stop
grep -E '\|alert\|' "$ARTIFACTS/showing.txt"
echo "alert: one at each of two firings, the keyboard left in the information window"
