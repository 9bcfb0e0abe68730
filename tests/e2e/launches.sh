#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Several launches of the real binary, each with an alarm window of its own, under a window
# manager (LAUNCH_WM=openbox) or none (LAUNCH_WM=none, where the windows are found in the
# tree): the first stands at the designed place, each later one at the first place down (then
# right) by the designed outer size where it covers none already open, a place given up is taken
# again, and each window keeps its own alarm.
source "$(dirname "$0")/lib.sh"
wm=${LAUNCH_WM:?openbox or none}
e2e_init "launches_$wm"
if [ "$wm" = openbox ]; then e2e_start_x openbox; else e2e_start_x; fi

# The designed outer rectangle and the places beside it, in the order they are taken.
outer_w=398 outer_h=211
places=("180 110" "180 $((110 + outer_h))" "180 $((110 + 2 * outer_h))" "$((180 + outer_w)) 110"
  "$((180 + outer_w)) $((110 + outer_h))")

declare -A WIN PID
# The shown alarm window of a process, into ALARM_WIN.
window_of() {
  ALARM_WIN=$(xdotool search --all --onlyvisible --pid "$1" --name '^Harnwick Alarm$' 2>/dev/null | head -n1 || true)
  [ -n "$ALARM_WIN" ]
}
# Starts launch N and waits for its window, painted (ALARM_WIN is then its window).
launch() {
  "$HARNWICK_BIN" >"$E2E_DIR/alarm$1.log" 2>&1 &
  PID[$1]=$!
  e2e_track $!
  e2e_wait_until 20 "launch $1 showed no window" window_of "${PID[$1]}"
  WIN[$1]=$ALARM_WIN
  e2e_wait_until 20 "launch $1 was not painted" e2e_label_is "$DESIGN_FLASH_BLACK"
  if [ "$wm" = openbox ]; then
    xprop -id "$ALARM_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || e2e_fail "launch $1 is not kept on top"
  fi
}

# "X Y W H" of a window with the window manager's frame around it.
outer_rect() {
  local x y w h l=0 r=0 t=0 b=0 extents
  read -r x y w h < <(e2e_geometry "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
  [[ $extents == *=* ]] && IFS=', ' read -r l r t b <<<"${extents#*= }"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Launch N stands at place P (its frame's corner, or the window's own without a window manager).
# A window manager frames a new window and then moves the frame to its place: wait for that.
corner_at() {
  local x y
  read -r x y _ _ < <(outer_rect "$1")
  [ "$x $y" = "$2" ]
}
expect_at() {
  local x y deadline=$(($(e2e_now_ms) + 10000))
  until corner_at "${WIN[$1]}" "${places[$2]}"; do
    if (($(e2e_now_ms) > deadline)); then
      read -r x y _ _ < <(outer_rect "${WIN[$1]}")
      e2e_fail "launch $1 stands at $x $y, not at place $2 (${places[$2]}) (waited 10 s)"
    fi
    sleep 0.1
  done
  echo "launch $1: outer rectangle $(outer_rect "${WIN[$1]}")"
}

expect_apart() {
  local a b ax ay aw ah bx by bw bh
  for a in "$@"; do
    for b in "$@"; do
      [ "$a" -lt "$b" ] || continue
      read -r ax ay aw ah < <(outer_rect "${WIN[$a]}")
      read -r bx by bw bh < <(outer_rect "${WIN[$b]}")
      ((ax + aw <= bx || bx + bw <= ax || ay + ah <= by || by + bh <= ay)) \
        || e2e_fail "launches $a and $b overlap"
    done
  done
  echo "launches $* overlap nowhere"
}

launch 1
expect_at 1 0
e2e_shot one_launch
launch 2
expect_at 2 1
e2e_shot two_launches
launch 3
expect_at 3 2
expect_apart 1 2 3
e2e_shot three_launches
# The screen (1024 x 768) holds no fourth place down: the next goes to the right.
launch 4
expect_at 4 3
expect_apart 1 2 3 4

# The second program ends: its place is the first free one again.
kill "${PID[2]}"
wait "${PID[2]}" 2>/dev/null || true
e2e_wait_until 10 "the second window did not go" eval '! xwininfo -id "${WIN[2]}" 2>/dev/null | grep -q IsViewable'
launch 5
expect_at 5 1
expect_apart 1 3 4 5
e2e_shot place_taken_again

# Each window is an alarm of its own: the fifth rings after 1 s, the first keeps its prompt.
ALARM_WIN=${WIN[5]}
e2e_click_alarm Text2_2
xdotool key ctrl+a type 1
e2e_click_alarm OK
# The prompt is black too: the ringing is seen once the reminder is red.
e2e_wait_until 20 "the fifth launch did not ring" e2e_label_is "$DESIGN_FLASH_RED"
e2e_expect_flashing ringing
ALARM_WIN=${WIN[1]}
e2e_label_is "$DESIGN_FLASH_BLACK" || e2e_fail "the first launch's label changed while the fifth rang"
kill -0 "${PID[1]}" "${PID[3]}" "${PID[4]}" || e2e_fail "a launch ended"

# A hidden window is still open: its place is not free, and it comes back there when it rings.
e2e_click_alarm Text2_2
xdotool key ctrl+a type 8
e2e_click_alarm OK
e2e_wait_until 10 "the first launch was not armed" eval '! e2e_label_shown'
e2e_click_alarm Label8
e2e_wait_until 10 "the first window did not hide" eval '! xwininfo -id "${WIN[1]}" | grep -q IsViewable'
launch 6
expect_at 6 4
e2e_shot first_hidden
ALARM_WIN=${WIN[1]}
e2e_wait_until 20 "the hidden first launch did not come back when it rang" \
  eval 'xwininfo -id "${WIN[1]}" | grep -q IsViewable && e2e_label_shown'
expect_at 1 0
expect_apart 1 3 4 5 6
e2e_shot first_back
echo "launches ($wm): ok"
