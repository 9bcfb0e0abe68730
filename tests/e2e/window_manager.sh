#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary under a window manager (openbox): both windows ask for a close button only and
# no resizing, and a firing alarm brings its window back into sight from wherever the user left
# it: minimised, hidden, behind another window that stays on top, on another workspace, or
# minimised there, without taking the keyboard. Given the keyboard, it has its focus on Stop:
# Return stops it.
source "$(dirname "$0")/lib.sh"
e2e_init window_manager
e2e_start_x openbox
e2e_start_alarm
read -r ax ay _ _ < <(e2e_geometry "$ALARM_WIN")
alarm_hex=$(printf '0x%x' "$ALARM_WIN")

prop() { xprop -id "$1" "$2" | sed 's/^[^=:]*[=:] *//'; }
root_prop() { xprop -root "$1" | sed 's/^[^=:]*[=:] *//'; }

# ---- What each window asks of the window manager, and what openbox then allows ----
expect_close_only() { # window name
  local hints actions
  hints=$(prop "$1" _MOTIF_WM_HINTS)
  actions=$(prop "$1" _NET_WM_ALLOWED_ACTIONS)
  echo "$2: _MOTIF_WM_HINTS = $hints"
  echo "$2: _NET_WM_ALLOWED_ACTIONS = $actions"
  # Functions move and close; decorations border, title and menu: no resizing, no minimise or
  # maximise button.
  [ "$hints" = "0x3, 0x24, 0x1a, 0x0, 0x0" ] || e2e_fail "$2 asks for $hints"
  xprop -id "$1" WM_NORMAL_HINTS | awk '/minimum size/{min=$NF" "$(NF-2)} /maximum size/{max=$NF" "$(NF-2)} END{exit !(min != "" && min == max)}' \
    || e2e_fail "$2 is not of fixed size"
  [[ $actions == *_NET_WM_ACTION_CLOSE* ]] || e2e_fail "$2 cannot be closed"
  [[ $actions != *RESIZE* && $actions != *MAXIMIZE* ]] || e2e_fail "$2 may be resized or maximised"
}
expect_close_only "$ALARM_WIN" "alarm window"

# ---- The armed time's caption stands whole inside its frame ----
read -r frame_x frame_y _ _ < <(e2e_alarm_rect Frame2)
frame_x=$((ax + frame_x)) frame_y=$((ay + frame_y))
# Duration seconds: 3 s from every press of OK.
e2e_click_alarm Text2_2
xdotool key ctrl+a type 3
# Label1's red (#C00000, smoothed at its edges) ends inside the frame's right border: Frame2 is
# 231 px wide, its border the last 2.
caption_red_end() {
  convert "$1" -crop "150x16+$((frame_x + 90))+$((frame_y + 64))" +repage -fuzz 30% \
    -fill black +opaque '#C00000' -fill white -opaque '#C00000' -trim -format '%[fx:page.x+w]' info: 2>/dev/null
}
e2e_shot unarmed
unarmed_red_end=$(caption_red_end "$ARTIFACTS/unarmed.png")
e2e_click_alarm OK
# Armed once the message label has gone and the caption has changed, in one screenshot.
armed_caption_shown() {
  e2e_shot armed && ! e2e_label_pixel "$ARTIFACTS/armed.png" | grep -qx "$DESIGN_FLASH_BLACK" \
    && red_end=$(caption_red_end "$ARTIFACTS/armed.png") && [ "$red_end" != "$unarmed_red_end" ]
}
e2e_wait_until 20 "not armed after OK: message label still shown or caption unchanged" armed_caption_shown
red_end=$((90 + red_end))
echo "armed caption's red ends at column $red_end of the frame"
[ "$red_end" -gt 200 ] && [ "$red_end" -le 229 ] || e2e_fail "caption ends at column $red_end"
e2e_click_alarm Stopp
e2e_wait_until 10 "the prompt did not come back after Stop" e2e_label_is "$DESIGN_FLASH_BLACK"

# ---- At firing the window is in sight, whatever happened to it ----
active_window() { printf '0x%x' "$(root_prop _NET_ACTIVE_WINDOW | awk '{print $NF}')"; }
top_client() { root_prop _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tail -n1; }
state_of() {
  echo "WM_STATE=$(xprop -id "$ALARM_WIN" WM_STATE | awk '/window state/{print $NF}')" \
    "desktop=$(prop "$ALARM_WIN" _NET_WM_DESKTOP)/$(root_prop _NET_CURRENT_DESKTOP)" \
    "net_state=$(prop "$ALARM_WIN" _NET_WM_STATE | tr -d ' ')" \
    "top=$([ "$(top_client)" = "$alarm_hex" ] && echo alarm || echo other)"
}
in_sight() {
  local s
  s=$(state_of)
  [[ $s == *"WM_STATE=Normal"* && $s == *"top=alarm"* && $s == *_NET_WM_STATE_ABOVE* && $s != *HIDDEN* ]] || return 1
  local d=${s#*desktop=}
  d=${d%% *}
  [ "${d%/*}" = "${d#*/}" ] || return 1
  e2e_label_shown
}

ringing_case() { # name; the commands that put the window away follow
  local name=$1 before ok_ms
  shift
  ok_ms=$(e2e_now_ms)
  e2e_click_alarm OK # due in 3 s
  e2e_wait_until 10 "$name: not armed after OK" eval '! e2e_label_shown'
  "$@"
  # Put away before it fires, and seen so before the alarm second.
  until ! in_sight; do
    (($(e2e_now_ms) < ok_ms + 2000)) || e2e_fail "$name: still in sight before firing ($(state_of))"
    sleep 0.1
  done
  before=$(state_of)
  active_before=$(active_window)
  e2e_wait_until 20 "$name: not in sight after firing (before: $before; after: $(state_of))" in_sight
  e2e_shot "$name"
  echo "$name: before firing $before; at firing $(state_of)"
  # It has not taken the keyboard from a window that had it. Once the user gives it the keyboard,
  # Stop has the focus, and a second later Return stops the alarm.
  local active
  active=$(active_window)
  echo "$name: active window before firing $active_before, at firing $active"
  if [ "$active_before" != 0x0 ] && [ "$active_before" != "$alarm_hex" ]; then
    [ "$active" = "$active_before" ] || e2e_fail "$name: the ringing window took the keyboard"
  fi
  xdotool windowactivate --sync "$ALARM_WIN"
  sleep 1.2
  xdotool key Return
  e2e_expect_steady "${name}_stopped"
}

minimise() { xdotool windowminimize "$ALARM_WIN"; }
hide_and_switch() {
  e2e_click_alarm Label8 # "Hide", on the window itself
  e2e_wait_until 10 "still shown after Hide" eval '! e2e_alarm_shown'
  xdotool set_desktop 1
}
# The information window, topmost too, stands over the whole alarm window: a click on its title
# bar brings it in front.
behind_info_window() {
  xdotool mousemove $((info_x + 200)) $((info_y - 10)) click 1
  e2e_wait_until 10 "information window not in front" eval '[ "$(top_client)" = "$(printf 0x%x "$INFO_WIN")" ]'
}
other_workspace() { xdotool set_desktop_for_window "$ALARM_WIN" 2; }
minimised_elsewhere() {
  xdotool windowminimize "$ALARM_WIN"
  e2e_wait_until 10 "not minimised" eval '[ "$(xprop -id "$ALARM_WIN" WM_STATE | awk "/window state/{print \$NF}")" = Iconic ]'
  xdotool set_desktop 3
}

e2e_open_info_window
expect_close_only "$INFO_WIN" "information window"
xdotool windowactivate --sync "$ALARM_WIN"
ringing_case behind_topmost_window behind_info_window
wmctrl -c " Program Informations"
ringing_case minimised minimise
ringing_case hidden_then_other_workspace hide_and_switch
ringing_case on_other_workspace other_workspace
ringing_case minimised_on_other_workspace minimised_elsewhere
kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "the program ended"
echo "window manager end-to-end: ok"
