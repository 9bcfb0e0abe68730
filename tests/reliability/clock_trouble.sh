#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary under a faked wall clock that the test sets while it runs, with no window
# manager: an alarm across midnight, the clock set forward (not past, then past an armed alarm),
# and the clock set back across midnight. A time of day rings when the clock shows it, a duration
# after its seconds of elapsed time, which the faked clock leaves real (DONT_FAKE_MONOTONIC=1):
# on the faked clock a duration's moment moves with every setting. ENTRY_MODE (duration or
# time-of-day) picks the row, CLOCK_SCENARIO (midnight, forward or backward) the trouble. Ringing
# is seen from outside: the message label flashing red and black in screenshots. The autumn and
# spring scenarios run in TZ=Europe/London through its daylight-saving changes of 2026, fallback
# in TZ=America/New_York through its autumn change, and dayback sets the clock back a day. The
# landing scenario (time of day) sets the clock back onto an armed alarm's second, LANDING_MS into
# it: the clock shows that second at its next tick and the alarm rings.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
mode=${ENTRY_MODE:?duration or time-of-day}
scenario=${CLOCK_SCENARIO:?midnight, forward, backward, autumn, spring, fallback, dayback or landing}
zone=UTC
case $scenario in autumn | spring) zone=Europe/London ;; fallback) zone=America/New_York ;; esac
e2e_init "clock_${scenario}${LANDING_MS:+_$LANDING_MS}_${mode}"
e2e_start_x

source "$HARNWICK_SOURCE/tests/reliability/fake_clock.sh"
fake_text() { local s; s=$(e2e_floor_div "$1" 1000); TZ=$zone date -d "@$s" "+%F %T.$(printf %03d $(($1 - s * 1000))) %Z"; }
utc_at() { TZ=UTC date -d "$1" +%s; } # ISO date and time in UTC
# Epoch seconds of a time of day on a fixed day.
day_at() { TZ=UTC date -d "2026-12-18 $1" +%s; }
# Sets the clock to a moment (epoch seconds), keeping fake seconds on real second boundaries.
set_clock() { set_offset $(($1 - $(date +%s))); }
# The same while an alarm is armed: a duration's moment on the faked clock moves with the clock.
move_clock() {
  local before=$offset
  set_clock "$1"
  [ "$mode" = duration ] && due_ms=$((due_ms + (offset - before) * 1000))
  echo "clock set to $(fake_text "$(fake_ms)"), due $(fake_text "$due_ms")"
}
sleep_until_fake() { # epoch ms
  local wait=$(($1 - $(fake_ms)))
  ((wait > 0)) && sleep "$(printf '%d.%03d' $((wait / 1000)) $((wait % 1000)))"
  return 0
}
# Sleeps until the fake clock is 300 ms into a second, so that a click falls well inside it.
settle_in_second() {
  local now second
  now=$(fake_ms)
  second=$(e2e_floor_div "$now" 1000)
  sleep_until_fake $(((second + (now - second * 1000 > 300)) * 1000 + 300))
}

# ---- The window, without a window manager ----
type_into() { # box text
  e2e_click_alarm "$1"
  xdotool key ctrl+a type "$2"
}
enter_row() { # h m s into the editable row: Text2 (duration) or Text1 (time of day)
  local row=Text2_
  [ "$mode" = time-of-day ] && row=Text1_
  type_into ${row}0 "$1"
  type_into ${row}1 "$2"
  type_into ${row}2 "$3"
}
# The click is handled when the program gets to it: the checks that follow read the armed window.
press_ok() {
  settle_in_second
  pressed_ms=$(fake_ms)
  e2e_click_alarm OK
  e2e_wait_until 10 "not armed after OK" eval '[ "$(label_state)" = hidden ]'
}
press_stop() { e2e_click_alarm Stopp; }
press_or() { e2e_click_alarm Orr; }

# What the message label shows: hidden (armed), red or black.
label_state() {
  case $(e2e_alarm_pixel $(e2e_alarm_inside Label7)) in
    "$DESIGN_FLASH_RED") echo red ;;
    "$DESIGN_FLASH_BLACK") echo black ;;
    *) echo hidden ;;
  esac
}

# A screenshot is taken somewhere between the moments before and after it, which on a busy
# machine lie far apart: a reading proves only what lies on its safe side of a moment.

# Not ringing until a moment (epoch ms, fake): the label stays hidden all along. A reading that
# ended after the moment may already see the ringing, and proves nothing.
expect_silent_until() {
  local until=$1 why=$2 state
  while (($(fake_ms) < until - 250)); do
    state=$(label_state)
    if [ "$state" != hidden ] && (($(fake_ms) < until)); then
      e2e_fail "$why: label $state at $(fake_text "$(fake_ms)"), before $(fake_text "$until")"
    fi
    sleep 0.25
  done
}

# Rings from a moment (epoch ms, fake): a reading that began 2.5 s after it may not see the label
# hidden, nor one that ended before it see the label shown. Then both colours follow.
expect_ringing_from() {
  local from=$1 why=$2 first="" state seen_red="" seen_black="" start before readings=""
  local deadline=$((from + 2500))
  while [ -z "$first" ]; do
    before=$(fake_ms)
    state=$(label_state)
    if [ "$state" != hidden ]; then first=$(fake_ms); break; fi
    ((before <= deadline)) || e2e_fail "$why: not ringing at $(fake_text "$before"), due $(fake_text "$from")"
    sleep 0.05
  done
  ((first >= from)) || e2e_fail "$why: rang at $(fake_text "$first"), before $(fake_text "$from")"
  e2e_shot "${why// /_}"
  start=$(e2e_now_ms)
  # Until both colours are seen, however slow the screenshots: a red-black cycle lasts 1 s.
  while { [ -z "$seen_red" ] || [ -z "$seen_black" ]; } && (($(e2e_now_ms) < start + 20000)); do
    state=$(label_state)
    readings+=" $state@$(($(e2e_now_ms) - start))"
    [ "$state" = red ] && seen_red=1
    [ "$state" = black ] && seen_black=1
    [ "$state" = hidden ] && e2e_fail "$why: label hidden again while ringing"
    e2e_flash_wait "$start"
  done
  echo "$why: readings (ms):$readings"
  [ -n "$seen_red" ] && [ -n "$seen_black" ] || e2e_fail "$why: the label did not flash red and black"
  echo "$why: due $(fake_text "$from"), ringing seen at $(fake_text "$first")"
}

stop_and_expect_quiet() {
  press_stop
  e2e_expect_steady "stopped_$((++stops))"
}
stops=0

# Arms h m s in the chosen mode; sets $due_ms (fake epoch ms of the alarm second).
arm() {
  enter_row "$1" "$2" "$3"
  press_ok
  local target=$((10#$1 * 3600 + 10#$2 * 60 + 10#$3)) pressed_s
  pressed_s=$(e2e_floor_div "$pressed_ms" 1000)
  if [ "$mode" = duration ]; then
    due_ms=$(((pressed_s + target) * 1000))
  else
    local now_of_day=$(((pressed_s % 86400 + 86400) % 86400))
    due_ms=$(((pressed_s + (target - now_of_day + 86400) % 86400) * 1000))
  fi
  echo "armed $1:$2:$3 ($mode) at $(fake_text "$pressed_ms"), due $(fake_text "$due_ms")"
}

# An alarm that far ahead (seconds from the press), in the row of the chosen mode.
arm_ahead() {
  local ahead=$1
  if [ "$mode" = duration ]; then
    arm $((ahead / 3600)) $((ahead / 60 % 60)) $((ahead % 60))
  else
    settle_in_second
    local at=$((($(e2e_floor_div "$(fake_ms)" 1000) + ahead) % 86400))
    at=$(((at + 86400) % 86400))
    arm $((at / 3600)) $((at / 60 % 60)) $((at % 60))
  fi
}

start_program_at() { # HH:MM:SS on the test day, or @epoch
  if [[ $1 == @* ]]; then set_clock "${1#@}"; else set_clock "$(day_at "$1")"; fi
  e2e_start_alarm env "${FAKE_CLOCK_ENV[@]}" TZ="$zone"
  [ "$mode" = time-of-day ] && press_or
  [ "$(label_state)" = black ] || e2e_fail "message label not shown at start"
}

case $scenario in
  midnight)
    start_program_at 23:59:48
    arm_ahead 14
    expect_silent_until "$due_ms" "across midnight"
    expect_ringing_from "$due_ms" "across midnight"
    stop_and_expect_quiet
    ;;
  forward)
    start_program_at 10:00:00
    if [ "$mode" = duration ]; then
      # Set forward two minutes into 12 s, then an hour: rings after its seconds all the same.
      arm_ahead 12
      sleep 1
      move_clock $(($(e2e_floor_div "$(fake_ms)" 1000) + 120))
      expect_silent_until "$due_ms" "clock set forward two minutes"
      expect_ringing_from "$due_ms" "clock set forward two minutes"
      stop_and_expect_quiet
      arm_ahead 12
      sleep 1
      move_clock $(($(e2e_floor_div "$(fake_ms)" 1000) + 3600))
      expect_silent_until "$due_ms" "clock set forward an hour"
      expect_ringing_from "$due_ms" "clock set forward an hour"
      stop_and_expect_quiet
    else
      arm_ahead 300
      sleep 1
      # Forward, not past the moment: rings at its second, not at the jump.
      move_clock $((due_ms / 1000 - 4))
      expect_silent_until "$due_ms" "clock set forward, not past"
      expect_ringing_from "$due_ms" "clock set forward, not past"
      stop_and_expect_quiet
      # Forward past an armed alarm: rings at the next tick.
      arm_ahead 300
      sleep 1
      expect_silent_until $(($(fake_ms) + DESIGN_PERIOD_MS)) "before the jump"
      jump_real=$(e2e_now_ms)
      move_clock $((due_ms / 1000 + 3600))
      expect_ringing_from $((jump_real + offset * 1000)) "clock set forward past the alarm"
      stop_and_expect_quiet
    fi
    ;;
  backward)
    # Set back across midnight: a time of day rings when the clock shows it again, a duration
    # after its seconds.
    start_program_at 23:59:58
    arm_ahead 10
    sleep_until_fake $((due_ms - 6000))
    move_clock $((due_ms / 1000 - 16))
    expect_silent_until "$due_ms" "clock set back across midnight"
    expect_ringing_from "$due_ms" "clock set back across midnight"
    stop_and_expect_quiet
    ;;
  autumn)
    # 02:00 BST becomes 01:00 GMT at 2026-10-25 01:00 UTC.
    if [ "$mode" = time-of-day ]; then
      # 02:00:20 comes once, after the repeated hour: not at 01:00:20 GMT.
      start_program_at "@$(utc_at 2026-10-24T23:59:45)"
      enter_row 2 0 20
      press_ok
      due_ms=$(($(utc_at 2026-10-25T02:00:20) * 1000))
      echo "armed 02:00:20 at $(fake_text "$pressed_ms"), due $(fake_text "$due_ms")"
      set_clock "$(utc_at 2026-10-25T01:00:12)"
      expect_silent_until $(($(utc_at 2026-10-25T01:00:28) * 1000)) "02:00:20 in the repeated hour"
      set_clock "$(utc_at 2026-10-25T02:00:12)"
    else
      # Armed at the end of summer time: due 20 real seconds on, in the repeated hour.
      start_program_at "@$(utc_at 2026-10-25T00:59:45)"
      arm_ahead 20
    fi
    expect_silent_until "$due_ms" "autumn change"
    expect_ringing_from "$due_ms" "autumn change"
    stop_and_expect_quiet
    ;;
  spring)
    # 01:00 GMT becomes 02:00 BST at 2026-03-29 01:00 UTC.
    start_program_at "@$(utc_at 2026-03-29T00:59:45)"
    if [ "$mode" = time-of-day ]; then
      # 01:30:00 never shows that day: due at the skip.
      enter_row 1 30 0
      press_ok
      due_ms=$(($(utc_at 2026-03-29T01:00:00) * 1000))
      echo "armed 01:30:00 at $(fake_text "$pressed_ms"), due $(fake_text "$due_ms")"
    else
      arm_ahead 20
    fi
    expect_silent_until "$due_ms" "spring change"
    expect_ringing_from "$due_ms" "spring change"
    stop_and_expect_quiet
    ;;
  fallback)
    # 02:00 EDT becomes 01:00 EST at 2026-11-01 06:00 UTC.
    if [ "$mode" = time-of-day ]; then
      # Armed after 01:00 EDT for 01:00:00: the second the clock lands on at the change is shown.
      start_program_at "@$(utc_at 2026-11-01T05:29:55)"
      settle_in_second
      enter_row 1 0 0
      press_ok
      due_ms=$(($(utc_at 2026-11-01T06:00:00) * 1000))
      echo "armed 01:00:00 at $(fake_text "$pressed_ms"), due $(fake_text "$due_ms")"
      move_clock "$(utc_at 2026-11-01T05:59:50)"
    else
      start_program_at "@$(utc_at 2026-11-01T05:59:45)"
      arm_ahead 20
    fi
    expect_silent_until "$due_ms" "landing second of the autumn change"
    expect_ringing_from "$due_ms" "landing second of the autumn change"
    stop_and_expect_quiet
    ;;
  dayback)
    # The clock set back a day: a time of day rings when the clock shows it again, a duration
    # after its seconds.
    start_program_at 10:00:00
    arm_ahead 20
    sleep 1
    move_clock $(($(e2e_floor_div "$(fake_ms)" 1000) - 86400))
    [ "$mode" = time-of-day ] && due_ms=$((due_ms - 86400 * 1000))
    expect_silent_until "$due_ms" "clock set back a day"
    expect_ringing_from "$due_ms" "clock set back a day"
    stop_and_expect_quiet
    ;;
  landing)
    start_program_at 09:59:30
    # What the clock's seconds look like at :39, from two shots in that second that agree.
    for attempt in 1 2 3 4 5; do
      set_clock $(($(day_at 09:59:39) - 1))
      second_ms=$(($(day_at 09:59:39) * 1000))
      sleep_until_fake $((second_ms + 300))
      e2e_control_shot Label2_2 "$E2E_DIR/ref39.png"
      sleep_until_fake $((second_ms + 600))
      e2e_control_shot Label2_2 "$E2E_DIR/ref39_again.png"
      (($(fake_ms) < second_ms + 1000)) && [ "$(e2e_pixels_differing "$E2E_DIR/ref39.png" "$E2E_DIR/ref39_again.png")" = 0 ] && break
      ((attempt < 5)) || e2e_fail "no steady picture of the clock at :39"
    done
    # Armed at 10:00:01 for 09:59:39: tomorrow.
    set_clock "$(day_at 10:00:00)"
    enter_row 9 59 39
    press_ok
    landing=${LANDING_MS:?how far into the second the clock lands, in ms}
    land_ms=$((second_ms + landing))
    # The clock is set back so long before a tick that the tick comes in the landed-on second,
    # the later the landing the nearer the tick, and no earlier than the second's last period,
    # from where the timers' next boundary is the next second's. The program ticks on the
    # boundaries the test's clock has until then (whole seconds from the real one).
    tick_in_second=$((landing + (1000 - landing) * 3 / 10))
    ((tick_in_second < 1000 - DESIGN_PERIOD_MS)) && tick_in_second=$((1000 - DESIGN_PERIOD_MS))
    lead=$((tick_in_second - landing))
    for attempt in 1 2 3; do
      set_clock "$(day_at 10:00:05)"
      now=$(e2e_now_ms)
      tick=$((($(e2e_floor_div $((now + lead + 200)) "$DESIGN_PERIOD_MS") + 1) * DESIGN_PERIOD_MS))
      # Setting the clock takes some 10 ms: begun that much early.
      sleep_until_fake $((tick - lead - 10 + offset_ms))
      set_offset_ms $((land_ms - (tick - lead)))
      set_at=$(e2e_now_ms)
      # The tick after the setting, and what the clock says at it.
      seen=$((set_at < tick ? tick : tick + DESIGN_PERIOD_MS))
      seen_fake=$((seen + offset_ms))
      echo "clock set back at $(fake_text $((set_at + offset_ms))) (landing at $(fake_text "$land_ms")), next tick at $(fake_text "$seen_fake")"
      ((seen_fake < second_ms + 1000)) && break
      ((attempt < 3)) || e2e_fail "the clock could not be set back before a tick (3 attempts)"
    done
    # The clock shows :39 in the shots taken until that second is over.
    shots=0 matched=0
    while (($(fake_ms) < second_ms + 1000)); do
      e2e_control_shot Label2_2 "$E2E_DIR/landed_$((++shots)).png"
      [ "$(e2e_pixels_differing "$E2E_DIR/ref39.png" "$E2E_DIR/landed_$shots.png")" = 0 ] && ((++matched))
    done
    echo "after the landing, $matched of $shots shots of the clock showed :39"
    expect_ringing_from "$land_ms" "clock set back onto the alarm second, landing at .$landing"
    # A second shown for less than a quarter second may fall between the shots.
    ((matched > 0 || second_ms + 1000 - seen_fake < 250)) || e2e_fail "the clock never showed the landed-on second"
    stop_and_expect_quiet
    ;;
  *) e2e_fail "unknown scenario $scenario" ;;
esac
kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "the program ended"
echo "clock trouble ($scenario, $mode): ok"
