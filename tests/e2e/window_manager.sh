#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary under a window manager (openbox): both windows ask for a close button only and
# no resizing, and a firing alarm brings its window back into sight from wherever the user left
# it: minimised, hidden, behind another window that stays on top, on another workspace, or
# minimised there. The ringing window has its focus on Stop: Return stops it.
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
frame_x=$((ax + 4)) frame_y=$((ay + 6))
click_frame() { xdotool mousemove $((frame_x + $1)) $((frame_y + $2)) click 1; }
# Duration seconds (Text2(2) at 167,40): 3 s from every press of OK.
click_frame 182 50
xdotool key ctrl+a type 3
click_frame 161 122 # OK
sleep 0.5
e2e_shot armed
# Label1's red (#C00000, smoothed at its edges) ends inside the frame's right border: Frame2 is
# 231 px wide, its border the last 2.
red_end=$(convert "$ARTIFACTS/armed.png" -crop "150x16+$((frame_x + 90))+$((frame_y + 64))" +repage -fuzz 30% \
  -fill black +opaque '#C00000' -fill white -opaque '#C00000' -trim -format '%[fx:page.x+w]' info: 2>/dev/null)
red_end=$((90 + red_end))
echo "armed caption's red ends at column $red_end of the frame"
[ "$red_end" -gt 200 ] && [ "$red_end" -le 229 ] || e2e_fail "caption ends at column $red_end"
xdotool key Escape
click_frame 199 122 # Stop
sleep 0.3

# ---- At firing the window is in sight, whatever happened to it ----
label_rgb() { import -window root -crop "1x1+$((ax + 115))+$((ay + 166))" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'; }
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
  case $(label_rgb) in '#FF0000' | '#000000') return 0 ;; esac
  return 1
}

ringing_case() { # name; the commands that put the window away follow
  local name=$1 before seen="" i
  shift
  click_frame 161 122 # OK: due in 3 s
  sleep 0.3
  "$@"
  sleep 0.7
  before=$(state_of)
  in_sight && e2e_fail "$name: still in sight before firing ($before)"
  for i in $(seq 1 60); do
    in_sight && { seen=1; break; }
    sleep 0.1
  done
  e2e_shot "$name"
  [ -n "$seen" ] || e2e_fail "$name: not in sight after firing (before: $before; after: $(state_of))"
  echo "$name: before firing $before; at firing $(state_of)"
  # Stop has the focus: Return stops the alarm once the window has the keyboard.
  local active
  active=$(printf '0x%x' "$(root_prop _NET_ACTIVE_WINDOW | awk '{print $NF}')")
  if [ "$active" != "$alarm_hex" ]; then
    echo "$name: the window manager did not give the ringing window the keyboard"
    xdotool windowactivate --sync "$ALARM_WIN"
  fi
  xdotool key Return
  sleep 0.4
  local first
  first=$(label_rgb)
  for i in 1 2 3 4 5; do
    sleep 0.2
    [ "$(label_rgb)" = "$first" ] || e2e_fail "$name: still flashing after Return on Stop"
  done
}

minimise() { xdotool windowminimize "$ALARM_WIN"; }
hide_and_switch() {
  click_frame $((366 - 4 + 8)) $((167 - 6 + 6)) # "Hide", on the window itself
  sleep 0.3
  xdotool set_desktop 1
}
# The information window, topmost too, stands over the whole alarm window: a click on its title
# bar brings it in front.
behind_info_window() {
  xdotool mousemove $((info_x + 200)) $((info_y - 10)) click 1
  sleep 0.3
  [ "$(top_client)" = "$(printf '0x%x' "$INFO_WIN")" ] || e2e_fail "information window not in front"
}
other_workspace() { xdotool set_desktop_for_window "$ALARM_WIN" 2; }
minimised_elsewhere() { xdotool windowminimize "$ALARM_WIN"; sleep 0.3; xdotool set_desktop 3; }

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
