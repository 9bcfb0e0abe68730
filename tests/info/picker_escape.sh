#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end under openbox: on the catalogue page, Escape with the picker's list open closes the
# list and leaves the information window shown; the next Escape hides the window.
source "$(dirname "$0")/../e2e/lib.sh"
e2e_init picker_escape
e2e_start_x openbox
e2e_start_alarm
e2e_open_info_window

info_shown() { xdotool search --onlyvisible --name '^ Program Informations$' >/dev/null 2>&1; }
# The open list: a window of the program's own that the window manager does not frame.
list_shown() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$ALARM_PID" 2>/dev/null); do
    xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

# The catalogue's tab, then the picker: 3270, 465 twips on the page, 2730 wide, 345 high.
xdotool mousemove $((info_x + 6 + 85 * 2 + 42)) $((info_y + 64 + 10)) click 1
xdotool mousemove $((info_x + 6 + 218 + 91)) $((info_y + 64 + 31 + 11)) click 1
e2e_wait_until 10 "the picker's list did not open" list_shown
e2e_shot list-open

xdotool key Escape
e2e_wait_until 10 "Escape did not close the picker's list" eval '! list_shown'
# Had the key reached the window's own Escape, its hiding would follow the list's within the same
# key press: a second's watch covers it.
watch_until=$(($(e2e_now_ms) + 1000))
while (($(e2e_now_ms) < watch_until)); do
  info_shown || e2e_fail "Escape with the picker's list open hid the information window"
  sleep 0.1
done
e2e_shot list-closed
echo "Escape closed the picker's list; the information window stays shown"

xdotool key Escape
e2e_wait_until 10 "the next Escape did not hide the information window" eval '! info_shown'
echo "the next Escape hid the information window"
