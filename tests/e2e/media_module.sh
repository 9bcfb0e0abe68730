#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The media module from outside. The binary starts without any media library mapped, picking a
# sound loads none, and OK, arming an alarm, loads the module. A copy without its module beside
# it still rings: it flashes, stays silent on the sink, prints nothing and keeps running, and
# the information window's player shows an empty area where the clip would play.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pulse.sh"
e2e_init media_module
pulse_start || e2e_fail "no sound server"
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x

media_mapped() {
  grep -oE '[^/]*(libgstreamer-1.0|libsndfile|libpulse|harnwick-media)[^/]*$' "/proc/$ALARM_PID/maps" | sort -u || true
}

e2e_start_alarm
[ -z "$(media_mapped)" ] || e2e_fail "mapped at start-up: $(media_mapped | tr '\n' ' ')"
# Picking a sound silences the one playing: before any has played, that loads nothing.
e2e_click_alarm Option1_0 20 8
sleep 0.5
[ -z "$(media_mapped)" ] || e2e_fail "mapped after picking a sound: $(media_mapped | tr '\n' ' ')"
e2e_click_alarm OK
module_loaded() {
  mapped=$(media_mapped | tr '\n' ' ')
  [[ $mapped == *harnwick-media.so* && $mapped == *libgstreamer-1.0.so* ]]
}
e2e_wait_until 20 "OK did not load the media module" module_loaded
echo "mapped after OK: $mapped"
kill "$ALARM_PID"

alone=$E2E_DIR/alone
mkdir -p "$alone"
cp "$HARNWICK_BIN" "$alone/harnwick-alarm"
"$HARNWICK_SOURCE/tests/info/make_clip.sh" "$alone/harnwick.avi" 2
HARNWICK_BIN=$alone/harnwick-alarm e2e_start_alarm
pulse_record_start "$E2E_DIR/sound.raw"
# A duration of 1 s: the seconds box, then OK.
e2e_click_alarm Text2_2
xdotool key ctrl+a type 1
e2e_click_alarm OK
# The prompt is black too: the ringing is seen once the reminder is red.
e2e_wait_until 20 "the alarm did not ring" e2e_label_is "$DESIGN_FLASH_RED"
e2e_expect_flashing alone_ringing
pulse_record_stop
[ -z "$(pulse_bursts "$E2E_DIR/sound.raw")" ] || e2e_fail "sound without the module"

# The logo opens the information window at 150, 50; the player's rectangle lies at 4725, 2940
# twips in the tab control at 90, 960 twips.
e2e_click_alarm Picture1
info=$(e2e_window_id " Program Informations") || e2e_fail "no information window"
# Until the window is painted the area shows what lay beneath it.
player_empty() {
  e2e_shot alone_info
  player_colours=$(convert "$ARTIFACTS/alone_info.png" -crop "97x73+$((150 + 6 + 315))+$((50 + 64 + 196))" +repage \
    -format %k info:)
  [ "$player_colours" -eq 1 ]
}
e2e_wait_until 10 "the player's area is not empty" player_empty
# Nothing comes to fill it later.
sleep 1
player_empty || e2e_fail "the player's area is not empty a second later ($player_colours colours)"
echo "colours in the player's area without the module: $player_colours"

kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "the program ended"
[ -z "$(media_mapped)" ] || e2e_fail "mapped without the module: $(media_mapped | tr '\n' ' ')"
[ ! -s "$E2E_DIR/alarm.log" ] || e2e_fail "the program printed: $(cat "$E2E_DIR/alarm.log")"
echo "media module end-to-end: ok"
