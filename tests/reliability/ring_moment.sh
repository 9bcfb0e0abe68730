#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary's sound output rings from the moment its window handed it, and from nothing
# else. RING_CASE chooses:
#   or-armed      OR pressed 1 s before the alarm second: no sound then or after.
#   clock-back    a time of day, the clock set back an hour 0.2 s before it: no sound, and the
#                 window does not ring. The X server does not answer (SIGSTOP) from 1 s before
#                 the moment to 3 s after it, with the information window open, whose tick then
#                 holds up the window thread: the sound output alone must hold the sound back.
#   spacing-load  ringing with two busy loops (stress-ng --cpu 2) on the two cores the program
#                 and the sound server run on: the bursts start 22050 frames apart at the sink,
#                 to within one frame.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
source "$HARNWICK_SOURCE/tests/e2e/pulse.sh"
case=${RING_CASE:?}
e2e_init "ring_moment_$case"
source "$HARNWICK_SOURCE/tests/reliability/fake_clock.sh"
pulse_start || e2e_fail "no sound server"
stress_pid=""
trap 'kill -CONT "$SESSION_X_PID" 2>/dev/null || true; if [ -n "$stress_pid" ]; then kill "$stress_pid" 2>/dev/null || true; fi; pulse_stop; e2e_cleanup' EXIT
e2e_start_x

sleep_until() { # wall-clock ms
  local ms=$(($1 - $(e2e_now_ms)))
  ((ms <= 0)) || sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
}
# OK well inside a second (its click is held about 100 ms); sets due_ms, the alarm second.
press_ok_for() { # seconds ahead, as the entry says
  sleep_until $((($(e2e_floor_div "$(e2e_now_ms)" 1000) + 1) * 1000 + 100))
  e2e_click_alarm OK
  due_ms=$((($(e2e_floor_div "$(e2e_now_ms)" 1000) + $1) * 1000))
}
bursts_between() { # recording, its start (wall ms), from, to (ms after the alarm second)
  pulse_bursts "$1" 20 | awk -v base=$(($2 - due_ms)) -v from="$3" -v to="$4" '
    { t = $1 + base } t >= from && t <= to { print t, $2 }'
}

cores=""
if [ "$case" = spacing-load ]; then
  online=$(nproc)
  cores="$((online - 2)),$((online - 1))"
  taskset -pc "$cores" "$(cat "$PULSE_DIR/runtime/pulse/pid")" >/dev/null
  e2e_start_alarm taskset -c "$cores" env "${FAKE_CLOCK_ENV[@]}" TZ=UTC
else
  e2e_start_alarm env "${FAKE_CLOCK_ENV[@]}" TZ=UTC
fi
pulse_record_start "$E2E_DIR/sound.raw" || e2e_fail "no recording"
record_ms=$(e2e_now_ms)

case $case in
or-armed)
  press_ok_for 10 # the duration the window starts with
  sleep_until $((due_ms - 1000))
  e2e_click_alarm Orr
  sleep_until $((due_ms + 4000))
  ;;
clock-back)
  e2e_click_alarm Orr
  sleep_until $((($(e2e_floor_div "$(e2e_now_ms)" 1000) + 1) * 1000 + 100))
  at=$(($(e2e_floor_div "$(e2e_now_ms)" 1000) + 8))
  for i in 0 1 2; do
    e2e_click_alarm Text1_$i
    xdotool key ctrl+a type "$(date -u -d "@$at" +%-H:%-M:%-S | cut -d: -f$((i + 1)))"
  done
  e2e_click_alarm OK
  due_ms=$((at * 1000))
  e2e_open_info_window
  sleep_until $((due_ms - 1000))
  kill -STOP "$SESSION_X_PID"
  sleep_until $((due_ms - 200))
  set_offset -3600
  echo "clock set back an hour at $(($(e2e_now_ms) - due_ms)) ms after the alarm second"
  sleep_until $((due_ms + 3000))
  kill -CONT "$SESSION_X_PID"
  sleep 1
  xdotool windowraise "$ALARM_WIN" # from under the information window
  e2e_label_shown && e2e_fail "the window rang with the clock an hour back"
  ;;
spacing-load)
  stress-ng --cpu 2 --taskset "$cores" --timeout 60 >/dev/null 2>&1 &
  stress_pid=$!
  press_ok_for 10
  sleep_until $((due_ms + 12000))
  e2e_click_alarm Stopp
  sleep 1
  ;;
esac

end_ms=$(e2e_now_ms)
pulse_record_stop
held_ms=$(($(stat -c %s "$E2E_DIR/sound.raw") * 1000 / (PULSE_RATE * PULSE_CHANNELS * 2)))
record_ms=$((end_ms - held_ms))

if [ "$case" = spacing-load ]; then
  kill "$stress_pid"
  wait "$stress_pid" 2>/dev/null || true
  stress_pid=""
  mapfile -t onsets < <(pulse_onset_frames "$E2E_DIR/sound.raw" 60)
  ((${#onsets[@]} >= 20)) || e2e_fail "${#onsets[@]} bursts in 12 s of ringing"
  gaps=() worst=0
  for ((i = 1; i < ${#onsets[@]} - 1; i++)); do # the last: Stop's cut
    gap=$((onsets[i] - onsets[i - 1]))
    gaps+=("$gap")
    off=$((gap > 22050 ? gap - 22050 : 22050 - gap))
    ((off <= worst)) || worst=$off
  done
  echo "burst starts apart (frames at $PULSE_RATE Hz, under stress-ng --cpu 2 on cores $cores): ${gaps[*]}"
  ((worst <= 1)) || e2e_fail "bursts up to $worst frames off 22050 apart"
  echo "ring moment $case: ok (every burst within $worst frame of 22050 apart)"
  exit 0
fi

mapfile -t heard < <(bursts_between "$E2E_DIR/sound.raw" "$record_ms" -1000 4000)
echo "sounds from 1 s before the alarm second to 4 s after it (ms, length): ${heard[*]:-none}"
((${#heard[@]} == 0)) || e2e_fail "sound with the alarm withdrawn or moved"
echo "ring moment $case: ok"
