#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary under openbox, while the user types into another program (xev, which logs every
# key it gets): the alarm fires and comes forward, from minimised and from beside it, but the
# keyboard stays where it was, every key typed (Space and Return among the letters) arrives
# there, and the alarm rings on. A click on
# the alarm window's bare background gives it the keyboard: a Return in the first second after
# does not stop it, one after that does. Then with the alarm window holding the keyboard at
# firing: Stop has the focus at once, and the second counts from the firing.
source "$(dirname "$0")/lib.sh"
e2e_init firing_focus
e2e_start_x openbox
e2e_start_alarm
alarm_hex=$(printf '0x%x' "$ALARM_WIN")

# The other program, beside the alarm window.
e2e_start_typing_target
target=$TYPING_TARGET
target_hex=$(printf '0x%x' "$target")
sleep_ms() { (($1 > 0)) && sleep "$(($1 / 1000)).$(printf '%03d' $(($1 % 1000)))"; return 0; }
describe() { case $1 in "$alarm_hex") echo alarm ;; "$target_hex") echo xev ;; *) echo "$1" ;; esac; }

# The keys in a part of xev's log, one name a line: letters, space, Return.
keys_in() { grep -A2 '^KeyPress' | grep -o 'keysym 0x[0-9a-f]*, [A-Za-z]*' | awk '{print $NF}'; }
# One round of typing, and the keys it presses. (xdotool types a newline as Linefeed: Return is
# pressed as a key.)
type_round() {
  xdotool type --delay 45 "stop it "
  xdotool key Return
  xdotool type --delay 45 "now "
  xdotool key Return
}
round_keys() { printf '%s\n' s t o p space i t space Return n o w space Return; }

# A 4 s duration.
e2e_click_alarm Text2_2
xdotool key ctrl+a type 4

# Arms, puts the alarm window away with the commands given, gives xev the keyboard and types into
# it until 5 s after the ringing is seen: every key arrives there, the alarm window never takes the
# keyboard, and the alarm rings on.
typing_through_firing() { # name; commands
  local name=$1 rang actives="" rounds expected received
  shift
  e2e_click_alarm OK
  e2e_wait_until 10 "$name: not armed after OK" eval '! e2e_label_shown'
  "$@"
  xdotool windowactivate --sync "$target"
  e2e_wait_until 10 "$name: xev did not get the keyboard" eval '[ "$(e2e_active_window)" = "$target_hex" ]'
  local from_line
  from_line=$(($(wc -l <"$E2E_DIR/xev.log") + 1))
  rm -f "$E2E_DIR/stop_typing"
  : >"$E2E_DIR/rounds"
  (
    while [ ! -e "$E2E_DIR/stop_typing" ]; do
      type_round
      echo >>"$E2E_DIR/rounds"
    done
  ) &
  local typist=$!
  e2e_wait_until 20 "$name: the alarm did not ring" e2e_alarm_in_sight
  rang=$(e2e_now_ms)
  e2e_shot "${name}_rang_while_typing"
  while (($(e2e_now_ms) < rang + 5000)); do
    actives+="$(describe "$(e2e_active_window)") "
    sleep 0.5
  done
  touch "$E2E_DIR/stop_typing"
  wait "$typist"
  echo "$name: active window every 0.5 s for 5 s after the ringing was seen: $actives"
  [[ $actives != *alarm* ]] || e2e_fail "$name: the ringing window took the keyboard: $actives"
  sleep 0.5 # xev writes what it got
  rounds=$(wc -l <"$E2E_DIR/rounds")
  expected=$(for ((i = 0; i < rounds; i++)); do round_keys; done)
  received=$(tail -n +"$from_line" "$E2E_DIR/xev.log" | keys_in)
  echo "$name: typed $rounds rounds, $(echo "$expected" | wc -l) keys; xev got $(echo "$received" | wc -l)"
  [ "$received" = "$expected" ] \
    || e2e_fail "$name: xev did not get every key typed: $(diff <(echo "$expected") <(echo "$received") | head -5)"
  e2e_expect_flashing "${name}_still_ringing"
}
# The window shown on top, with the message label (red or black) in the screenshot.
e2e_alarm_in_sight() { e2e_alarm_shown && e2e_label_shown; }
minimise() {
  xdotool windowminimize "$ALARM_WIN"
  e2e_wait_until 10 "not minimised" eval '[ "$(xprop -id "$ALARM_WIN" WM_STATE | awk "/window state/{print \$NF}")" = Iconic ]'
}
stop_by_click() {
  e2e_click_alarm Stopp
  e2e_expect_steady "$1_stopped"
}

typing_through_firing minimised minimise
stop_by_click minimised
typing_through_firing beside true

# The user gives the alarm window the keyboard: a click on its bare background.
e2e_click_alarm Frame2 220 75
clicked=$(e2e_now_ms)
e2e_wait_until 10 "the alarm window did not get the keyboard from a click" eval '[ "$(e2e_active_window)" = "$alarm_hex" ]'
xdotool key Return
early=$(($(e2e_now_ms) - clicked))
if ((early < 800)); then
  e2e_expect_flashing still_ringing_after_early_return
  echo "a Return $early ms after the click did not stop the alarm"
else
  echo "the early Return went only $early ms after the click: not a test of the guard"
fi
sleep_ms $((clicked + 1300 - $(e2e_now_ms)))
xdotool key Return
e2e_expect_steady stopped_by_return

# The alarm window has the keyboard at firing: Stop has the focus from the firing on.
e2e_click_alarm OK
armed=$(e2e_now_ms)
e2e_wait_until 10 "not armed after OK (2)" eval '! e2e_label_shown'
last_quiet=$(e2e_now_ms)
until e2e_label_shown; do
  last_quiet=$(e2e_now_ms)
  (($(e2e_now_ms) < armed + 30000)) || e2e_fail "the second alarm did not ring"
done
[ "$(e2e_active_window)" = "$alarm_hex" ] || e2e_fail "the alarm window lost the keyboard: $(describe "$(e2e_active_window)")"
xdotool key Return
early=$(($(e2e_now_ms) - last_quiet))
if ((early < 800)); then
  e2e_expect_flashing still_ringing_after_return_at_firing
  echo "a Return at most $early ms after the firing did not stop the alarm"
else
  echo "the Return at firing went up to $early ms after it: not a test of the guard"
fi
sleep 1.2
xdotool key Return
e2e_expect_steady stopped_after_a_second
kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "the program ended"
echo "firing focus end-to-end: ok"
