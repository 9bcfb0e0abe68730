#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "No Sound Card?" on the real binary: the system beep, as the X server reports each bell to a
# watcher (XKB's bell events). Armed for a short duration, it rings no bell while it counts down,
# then one every ringing period while it rings, and none after Stop.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pulse.sh"
e2e_init bell
pulse_start || e2e_fail "no sound server"
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x

watcher=$HARNWICK_BUILD/tests/e2e/bell_watcher
bells=$E2E_DIR/bells.txt
# The ringing timer's period, as the program states it.
period=$DESIGN_PERIOD_MS

"$watcher" >"$bells" 2>"$E2E_DIR/bell_watcher.log" &
e2e_track $!
e2e_wait_until 10 "the bell watcher did not start" grep -qx ready "$bells"
# A mark is a named bell of the watcher's own: the server orders it among the program's bells.
mark() {
  "$watcher" "$1" || e2e_fail "could not ring the mark $1"
  e2e_wait_until 10 "the watcher did not see the mark $1" grep -q " $1\$" "$bells"
}
program_bells() { grep -c ' -$' "$bells" || true; }

e2e_start_alarm
e2e_click_alarm Option1_7
duration=3
e2e_click_alarm Text2_2
xdotool key ctrl+a type "$duration"
mark HARNWICK_TEST_OK
e2e_click_alarm OK
e2e_wait_until 20 "the alarm did not ring" e2e_label_is "$DESIGN_FLASH_RED"
e2e_wait_until 20 "fewer than 6 bells while ringing" eval '(($(program_bells) >= 6))'

e2e_click_alarm Stopp
e2e_wait_until 10 "Stop not handled" eval '[ "$(e2e_alarm_pixel $(e2e_alarm_inside Label10))" != "0 0 192" ]'
mark HARNWICK_TEST_STOPPED
# Long enough for three more bells, had Stop not silenced them.
sleep "$(awk -v p="$period" 'BEGIN { print 3 * p / 1000 }')"
mark HARNWICK_TEST_END
cp "$bells" "$ARTIFACTS/bells.txt"

# The program's bells before the mark before OK, their server timestamps from there to the
# mark after Stop, and their count after it.
read -r before ok ringing after < <(awk '
  $3 == "HARNWICK_TEST_OK" { ok = $2; part = 1; next }
  $3 == "HARNWICK_TEST_STOPPED" { part = 2; next }
  $3 != "-" { next }
  part == 0 { before++ }
  part == 1 { ringing = ringing (ringing ? "," : "") $2 }
  part == 2 { after++ }
  END { print before + 0, ok, (ringing ? ringing : "none"), after + 0 }' "$bells")
((before == 0)) || e2e_fail "$before bells before OK"
[ "$ringing" != none ] || e2e_fail "no bell while ringing"
IFS=, read -ra times <<<"$ringing"
echo "bells at server ms ${times[*]} (the mark before OK at $ok); after Stop: $after"
# None while it counts down: it rings the duration after the start of the clock's second of OK,
# so the first bell comes no sooner than a second less after the mark.
first=$((times[0] - ok))
((first >= (duration - 1) * 1000)) || e2e_fail "a bell $first ms after OK, a ${duration} s alarm"
echo "first bell $first ms after the mark before OK"
((${#times[@]} >= 6)) || e2e_fail "only ${#times[@]} bells while ringing"
for ((i = 1; i < ${#times[@]}; i++)); do
  gap=$((times[i] - times[i - 1]))
  ((gap >= period - 60 && gap <= period + 60)) || e2e_fail "bells $gap ms apart, the period $period ms"
done
((after == 0)) || e2e_fail "$after bells after Stop"
echo "bell end-to-end: ok"
