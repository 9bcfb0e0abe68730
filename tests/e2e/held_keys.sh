#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary under openbox, ringing while another program (xev) has the keyboard: a key held
# down there goes on being held while a click on the alarm window's bare background gives it the
# keyboard, and for 2-2.5 s after, past the one-second guard: the display repeats it into the
# alarm window, then releases it there. None of it stops the alarm: Return or Space held from
# 0.2-1.5 s before the click, or Return pressed 0.3 s after the click (also after xev had the
# keyboard only a moment, as a window may for a key pressed there). Then a single Return
# 0.3 s after the guard's second stops it. HELD_KEY_TRIALS trials of each case (2 by default). With
# HELD_KEY_COUNT=1 a stop does not fail the test: it is counted, the alarm armed again, and the
# counts given at the end (for measuring a program that fails).
source "$(dirname "$0")/lib.sh"
trials=${HELD_KEY_TRIALS:-2}
e2e_init held_keys
e2e_start_x openbox
e2e_start_alarm
alarm_hex=$(printf '0x%x' "$ALARM_WIN")

e2e_start_typing_target
target=$TYPING_TARGET
sleep_ms() { (($1 > 0)) && sleep "$(($1 / 1000)).$(printf '%03d' $(($1 % 1000)))"; return 0; }
between_ms() { echo $(($1 + RANDOM % ($2 - $1 + 1))); } # low high

# Seconds since the firing, white on blue: shown while ringing, hidden from Stop on.
ringing_count_shown() { [ "$(e2e_alarm_pixel $(e2e_alarm_inside Label10))" = "0 0 192" ]; }
declare -A stopped=()
# A stop: fails the test, or with HELD_KEY_COUNT=1 is counted and the alarm rung again by a
# program started afresh (the keys held on after the stop may have changed its settings).
stop_seen() { # case, what
  [ "${HELD_KEY_COUNT:-}" = 1 ] || e2e_fail "$1: $2"
  echo "STOPPED $1: $2"
  stopped[$1]=$((${stopped[$1]:-0} + 1))
  xdotool keyup Return keyup space
  kill "$ALARM_PID"
  wait "$ALARM_PID" 2>/dev/null || true
  e2e_start_alarm
  alarm_hex=$(printf '0x%x' "$ALARM_WIN")
  ring
}
# A 1 s duration.
ring() {
  e2e_click_alarm Text2_2
  xdotool key ctrl+a type 1
  e2e_click_alarm OK
  e2e_wait_until 20 "the alarm did not ring" ringing_count_shown
}
# Still ringing once the program has gone on after the last key: the count shown in every
# reading until the flashing has changed colour twice (a second of ticks) after the first one.
expect_still_ringing() { # case, name
  local start first="" colour changes=0
  start=$(e2e_now_ms)
  while ((changes < 2)); do
    ringing_count_shown || { stop_seen "$1" "$2: stopped by the release"; return; }
    colour=$(e2e_alarm_pixel $(e2e_alarm_inside Label7))
    [ -n "$first" ] && [ "$colour" != "$first" ] && { ((++changes)); first=$colour; }
    [ -z "$first" ] && first=$colour
    (($(e2e_now_ms) < start + 20000)) || e2e_fail "$2: the flashing did not go on"
    sleep 0.1
  done
}
# Qt takes a focus lost and got back within 0.4 s for none at all: xev keeps it longer, but
# for the brief visit (give_xev_the_keyboard briefly).
give_xev_the_keyboard() {
  xdotool windowactivate --sync "$target"
  e2e_wait_until 10 "xev did not get the keyboard" eval '[ "$(e2e_active_window)" = "$(printf 0x%x "$target")" ]'
  [ "${1:-}" = briefly ] || sleep 0.6
}
click_background() {
  e2e_click_alarm Frame2 220 75
  clicked=$(e2e_now_ms)
}

# Held before the click: held_before KEY.
held_before() {
  local key=$1 before after
  before=$(between_ms 200 1500)
  after=$(between_ms 2000 2500)
  give_xev_the_keyboard
  xdotool keydown "$key"
  sleep_ms "$before"
  click_background
  sleep_ms $((clicked + after - $(e2e_now_ms)))
  if ! ringing_count_shown; then
    stop_seen "$key held" "held $before ms before the click: stopped while held"
    return
  fi
  xdotool keyup "$key"
  echo "$key held $before ms before the click and $(($(e2e_now_ms) - clicked)) ms after"
  expect_still_ringing "$key held" "held $before ms before the click"
}
# Pressed 0.3 s after the click, and held; after a brief visit to xev: pressed_after_click [briefly].
pressed_after_click() {
  local hold case="Return after the click${1:+ ($1)}"
  hold=$(between_ms 2000 2500)
  give_xev_the_keyboard "${1:-}"
  click_background
  sleep_ms $((clicked + 300 - $(e2e_now_ms)))
  xdotool keydown Return
  local pressed=$(($(e2e_now_ms) - clicked))
  sleep_ms "$hold"
  if ! ringing_count_shown; then
    stop_seen "$case" "pressed $pressed ms after the click: stopped while held"
    return
  fi
  xdotool keyup Return
  echo "$case: pressed $pressed ms after the click, held $hold ms"
  expect_still_ringing "$case" "pressed $pressed ms after the click"
}

ring
# The display repeats a held key: xev gets more than one press of it in a second.
give_xev_the_keyboard
xdotool keydown Return
sleep 1
xdotool keyup Return
sleep 0.3
presses=$(grep -A2 '^KeyPress' "$E2E_DIR/xev.log" | grep -c 'keysym 0xff0d, Return')
((presses > 1)) || e2e_fail "the display did not repeat a held key ($presses presses in xev)"
echo "a key held for a second reached xev as $presses presses"

for ((trial = 1; trial <= trials; trial++)); do
  held_before Return
  held_before space
  pressed_after_click
  pressed_after_click briefly
done
for case in "Return held" "space held" "Return after the click" "Return after the click (briefly)"; do
  echo "$case: stopped in ${stopped[$case]:-0} of $trials trials"
done

# A single tap a second after the window got the keyboard stops it.
give_xev_the_keyboard
click_background
e2e_wait_until 10 "the alarm window did not get the keyboard" eval '[ "$(e2e_active_window)" = "$alarm_hex" ]'
tap_after=$((DESIGN_KEY_GUARD_MS + 300))
sleep_ms $((clicked + tap_after - $(e2e_now_ms)))
xdotool key Return
e2e_wait_until 10 "a Return $tap_after ms after the click did not stop the alarm" eval '! ringing_count_shown'
e2e_expect_steady stopped_by_return
kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "the program ended"
echo "held keys end-to-end: ok"
