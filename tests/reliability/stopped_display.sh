#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary rings while its X server does not answer (SIGSTOP), as under a stuck
# compositor or screen locker: stopped 3 s before the alarm second and continued 5 s after it,
# then stopped again for 5 s while it rings. Throughout, the sound starts within 50 ms of the
# alarm second and then every period (within 20 ms) on the same half-second grid; once the
# server answers, the reminder flashes, a change of sound is heard from the next half second
# on, and Stop silences it at once. With STOPPED_INFO=open the information window is open
# throughout: its own tick asks the stopped server for the pointer, which holds up the window
# thread, and the sound must not wait for it.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
source "$HARNWICK_SOURCE/tests/e2e/pulse.sh"
info=${STOPPED_INFO:-closed}
e2e_init "stopped_display_$info"
pulse_start || e2e_fail "no sound server"
trap 'kill -CONT "$SESSION_X_PID" 2>/dev/null; pulse_stop; e2e_cleanup' EXIT
e2e_start_x

sleep_until() { # wall-clock ms
  local ms=$(($1 - $(e2e_now_ms)))
  ((ms <= 0)) || sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
}

e2e_start_alarm
pulse_record_start "$E2E_DIR/sound.raw" || e2e_fail "no recording"
record_ms=$(e2e_now_ms)
# OK with the start-up duration of 10 s, its click (held about 100 ms) well inside a second.
sleep_until $((($(e2e_floor_div "$(e2e_now_ms)" 1000) + 1) * 1000 + 100))
e2e_click_alarm OK
ok_ms=$(e2e_now_ms)
due_ms=$((($(e2e_floor_div "$ok_ms" 1000) + 10) * 1000))
sound_point=$(e2e_alarm_screen_point Option1_0)
stop_point=$(e2e_alarm_screen_point Stopp)
if [ "$info" = open ]; then
  e2e_open_info_window
  echo "information window open"
fi

sleep_until $((due_ms - 3000))
kill -STOP "$SESSION_X_PID"
sleep_until $((due_ms + 5000))
kill -CONT "$SESSION_X_PID"
echo "X server stopped from 3 s before the alarm second to 5 s after it"
e2e_expect_flashing after_first_stop
sleep 1
kill -STOP "$SESSION_X_PID"
second_stop_ms=$(e2e_now_ms)
sleep 5
kill -CONT "$SESSION_X_PID"
echo "X server stopped again at +$((second_stop_ms - due_ms)) ms for 5 s"
e2e_expect_flashing after_second_stop

# Another sound: the first option's is shorter than the chosen one's (the third).
xdotool mousemove $sound_point click 1
change_ms=$(e2e_now_ms)
sleep 2
xdotool mousemove $stop_point click 1
stop_ms=$(e2e_now_ms)
sleep 1.5
# The recording began before pulse_record_start saw it connected (up to its 100 ms poll): its
# start is read back from its end and its length, within the 20 ms that parec buffers.
end_ms=$(e2e_now_ms)
pulse_record_stop
held_ms=$(($(stat -c %s "$E2E_DIR/sound.raw") * 1000 / (PULSE_RATE * PULSE_CHANNELS * 2)))
echo "recording began $((record_ms - (end_ms - held_ms))) ms before it was seen connected"
record_ms=$((end_ms - held_ms))

mapfile -t bursts < <(pulse_bursts "$E2E_DIR/sound.raw" 60 | awk -v base=$((record_ms - due_ms)) '{ print $1 + base, $2 }')
echo "sounds (ms after the alarm second, length): $(printf '%s; ' "${bursts[@]}")"
((${#bursts[@]} >= 20)) || e2e_fail "${#bursts[@]} sounds"
read -r first first_len <<<"${bursts[0]}"
((first >= 0 && first <= 50)) || e2e_fail "the first sound came $first ms after the alarm second"
previous="" worst=0
for b in "${bursts[@]}"; do
  read -r start len <<<"$b"
  ((start <= stop_ms - due_ms + 50)) || e2e_fail "a sound $((start - stop_ms + due_ms)) ms after Stop"
  # Every start on the grid of the first.
  off=$(((start - first) % DESIGN_PERIOD_MS))
  distance=$((off < DESIGN_PERIOD_MS / 2 ? off : DESIGN_PERIOD_MS - off))
  ((distance <= 20)) || e2e_fail "a sound at $start ms, off the half-second grid of the first by $off ms"
  ((distance <= worst)) || worst=$distance
  if [ -n "$previous" ] && ((start < change_ms - due_ms)); then
    ((start - previous >= DESIGN_PERIOD_MS - 20 && start - previous <= DESIGN_PERIOD_MS + 20)) || e2e_fail "sounds $((start - previous)) ms apart at $start ms"
  fi
  previous=$start
done
echo "every sound within $worst ms of the first one's half-second grid"
# No half second left out from the alarm second to the change of sound.
expected=$(((change_ms - due_ms - first) / DESIGN_PERIOD_MS + 1))
before_change=$(awk -v c=$((change_ms - due_ms)) '$1 < c' <<<"$(printf '%s\n' "${bursts[@]}")" | wc -l)
((before_change >= expected - 1)) || e2e_fail "$before_change sounds before the change of sound, $expected half seconds"
last_len=$(tail -n 1 <<<"$(printf '%s\n' "${bursts[@]}")" | cut -d' ' -f2)
echo "length of the first sound $first_len ms, of the last $last_len ms"
((last_len > first_len + 20 || last_len < first_len - 20)) || e2e_fail "the changed sound was not heard"
echo "stopped display: ok"
