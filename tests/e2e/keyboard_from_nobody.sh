#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary, with a window manager (openbox) or none (FOCUS_WM): the alarm window hidden
# while it waits, so that no window has the keyboard when it rings (openbox then keeps the focus
# on a window of its own, and says no window is active; without one the display's focus goes back
# to the root). The ringing window takes the keyboard within half a second of coming back, with
# Stop focused: a Space in the first second after does not stop the alarm, one after does.
source "$(dirname "$0")/lib.sh"
e2e_init "keyboard_from_nobody_$FOCUS_WM"
if [ "$FOCUS_WM" = openbox ]; then e2e_start_x openbox; else e2e_start_x; fi
e2e_start_alarm
alarm_hex=$(printf '0x%x' "$ALARM_WIN")

# Who has the keyboard, as the window manager says (the active window) or, without one, as the
# display does (the X focus: xdotool names its window, "PointerRoot" and "None" as such). The
# window has the keyboard when the X focus is on it.
focus_window() { xdotool getwindowfocus 2>&1 | tail -n1; }
holder() {
  if [ "$FOCUS_WM" = openbox ]; then e2e_active_window; else
    local f
    f=$(focus_window)
    if [[ $f =~ ^[0-9]+$ ]]; then printf '0x%x' "$f"; else echo "$f"; fi
  fi
}
# No window has it: openbox names none active, or one not on the screen (the hidden window that
# had it), while it keeps the focus on a window of its own; without a window manager the focus
# is on no window, on the root, or follows the pointer.
nobody_has_it() {
  local h
  h=$(holder)
  if [ "$FOCUS_WM" = openbox ]; then
    [ "$h" = 0x0 ] || ! xwininfo -id "$h" 2>/dev/null | grep -q 'Map State: IsViewable'
  else
    case $h in "$(printf '0x%x' "$(xwininfo -root | awk '/Window id:/{print $4}')")" | *PointerRoot* | *None*) return 0 ;; esac
    return 1
  fi
}

e2e_click_alarm Text2_2
xdotool key ctrl+a type 3
e2e_click_alarm OK
e2e_wait_until 10 "not armed after OK" eval '! e2e_label_shown'
e2e_click_alarm Label8
e2e_wait_until 10 "Hide left the window shown" eval '! e2e_alarm_shown'
e2e_wait_until 10 "a window has the keyboard after Hide: $(holder) (the alarm window: $alarm_hex; focus: $(xdotool getwindowfocus getwindowname 2>&1 | tail -n1))" nobody_has_it
echo "after Hide: $([ "$FOCUS_WM" = openbox ] && echo "_NET_ACTIVE_WINDOW $(holder) (the alarm window $alarm_hex), ")X focus $(focus_window) ($(xdotool getwindowfocus getwindowname 2>&1 | tail -n1))"

# Every 50 ms from the ringing on: when the window is back, and when it has the keyboard.
shown_ms="" taken_ms=""
deadline=$(($(e2e_now_ms) + 20000))
while [ -z "$taken_ms" ] && (($(e2e_now_ms) < deadline)); do
  [ -z "$shown_ms" ] && e2e_alarm_shown && shown_ms=$(e2e_now_ms)
  [ -n "$shown_ms" ] && [ "$(focus_window)" = "$ALARM_WIN" ] && taken_ms=$(e2e_now_ms)
  sleep 0.05
done
[ -n "$shown_ms" ] || e2e_fail "the alarm did not ring"
[ -n "$taken_ms" ] || e2e_fail "the ringing window did not take the keyboard: the X focus is $(focus_window)"
echo "the ringing window had the keyboard $((taken_ms - shown_ms)) ms after it was seen back"
((taken_ms - shown_ms <= 500)) || e2e_fail "the keyboard came $((taken_ms - shown_ms)) ms after the window, not within 500"

xdotool key space
early=$(($(e2e_now_ms) - taken_ms))
if ((early < 800)); then
  e2e_expect_flashing still_ringing_after_early_space
  echo "a Space $early ms after the window took the keyboard did not stop the alarm"
else
  echo "the early Space went only $early ms after the window took the keyboard: not a test of the guard"
fi
now=$(e2e_now_ms)
((now < taken_ms + 1300)) && sleep "0.$(printf '%03d' $((taken_ms + 1300 - now)))"
xdotool key space
e2e_expect_steady stopped_by_space
echo "keyboard from nobody ($FOCUS_WM): ok"
