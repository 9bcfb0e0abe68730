#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary rings across midnight: armed a few seconds before 00:00 (faketime), hidden with
# "Hide", it comes back at the alarm second, flashes red and black, sounds every half second on a
# PulseAudio sink, and falls silent at once on Stop.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pulse.sh"
e2e_init ringing
pulse_start || e2e_fail "no sound server"
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x

fake_start="2026-12-18 23:59:53"
# faketime moves the clock by whole seconds: the fake 23:59:53.000 is the start of the real second
# in which faketime starts. Not started at the very end of a second, that is the second read here.
[ $((10#$(date +%N) / 1000000)) -lt 950 ] || sleep 0.1
launch_ms=$(e2e_now_ms)
fake_epoch_ms=$(( $(e2e_floor_div "$launch_ms" 1000) * 1000 ))
e2e_start_alarm env NO_FAKE_STAT=1 faketime "$fake_start"
real_of_fake_second() { echo $(( fake_epoch_ms + ($1 - 86393) * 1000 )); }

pulse_record_start "$E2E_DIR/sound.raw"
record_ms=$(e2e_now_ms)

# OK with the start-up duration 0 : 0 : 10.
ok_ms=$(e2e_now_ms)
e2e_click_alarm OK
alarm_fake=$(( 86393 + (ok_ms - fake_epoch_ms) / 1000 + 10 ))
# Armed, the message label gives way to "Hide".
e2e_wait_until 10 "not armed after OK" eval '! e2e_label_is "$DESIGN_FLASH_BLACK"'
e2e_click_alarm Label8 # Hide
e2e_wait_until 10 "window still shown after Hide" eval '! e2e_alarm_shown'

# It comes back by itself at the alarm second (after midnight): shown by the end of the first
# look that finds it, and not before the start of the last that did not.
back="" last_hidden=""
deadline=$(($(e2e_now_ms) + 30000))
while (($(e2e_now_ms) < deadline)); do
  looked=$(e2e_now_ms)
  if e2e_alarm_shown; then back=$(e2e_now_ms); break; fi
  last_hidden=$looked
  sleep 0.1
done
[ -n "$back" ] || e2e_fail "the window did not come back"
due=$(real_of_fake_second "$alarm_fake")
echo "alarm second at real +$((due - launch_ms)) ms; window back between +$((last_hidden - launch_ms)) and +$((back - launch_ms)) ms"
[ $((back - due)) -gt -300 ] || e2e_fail "rang $((due - back)) ms early"
[ $((last_hidden - due)) -lt 1500 ] || e2e_fail "rang $((last_hidden - due)) ms late"

# The reminder flashes: red and black in successive screenshots.
e2e_expect_flashing ringing

e2e_click_alarm Stopp
# The program handles the click when it gets to it: Stop has been handled by the first
# screenshot without the seconds-since-firing label (Label10, blue).
e2e_wait_until 10 "Stop not handled" eval '[ "$(e2e_alarm_pixel $(e2e_alarm_inside Label10))" != "0 0 192" ]'
stop_ms=$(e2e_now_ms)
# Long enough for two more ticks, had Stop not silenced them.
sleep 1.5
e2e_shot stopped
pulse_record_stop

mapfile -t bursts < <(pulse_bursts "$E2E_DIR/sound.raw" 60)
printf 'burst %s\n' "${bursts[@]}"
offset_stop=$((stop_ms - record_ms))
offset_due=$((due - record_ms))
ringing=()
for b in "${bursts[@]}"; do
  read -r start len <<<"$b"
  [ "$start" -gt $((offset_stop + 50)) ] && e2e_fail "sound at +$start ms, after Stop at +$offset_stop ms"
  [ $((start + len)) -gt $((offset_stop + 60)) ] && e2e_fail "sound went on until +$((start + len)) ms, Stop at +$offset_stop ms"
  ringing+=("$start")
done
[ "${#ringing[@]}" -ge 4 ] || e2e_fail "only ${#ringing[@]} bursts while ringing"
echo "first sample $(( ringing[0] - offset_due )) ms after the alarm second"
for ((i = 1; i < ${#ringing[@]}; i++)); do
  gap=$((ringing[i] - ringing[i - 1]))
  [ "$gap" -ge $((DESIGN_PERIOD_MS - 60)) ] && [ "$gap" -le $((DESIGN_PERIOD_MS + 60)) ] || e2e_fail "bursts $gap ms apart"
done
echo "ringing end-to-end: ok"
