#!/usr/bin/env bash
# End to end under Xvfb: the information window opened from the alarm window's logo stands at its
# place; with a clip of exactly 1069056 bytes beside the binary the player's rectangle shows
# changing video frames, without it the logo. Screenshots of all five pages go to the artifacts.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
source "$here/../e2e/pulse.sh"
e2e_init info
pulse_start || e2e_fail "no sound server"
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x

# The player's (and the logo's) rectangle on the screen: 4725, 2940 twips in the tab control,
# which stands at 90, 960 twips in the window.
crop_logo_area() {
  import -window root -crop "97x73+$((info_x + 6 + 315))+$((info_y + 64 + 196))" +repage "$1"
}

# Starts a copy of the program and its media module in its own folder and clicks the alarm
# window's logo. With "clip" a clip of exactly 1069056 bytes lies beside the copy.
open_info_window() {
  local folder=$E2E_DIR/$1
  mkdir -p "$folder"
  cp "$HARNWICK_BIN" "$folder/harnwick-alarm"
  cp "$(dirname "$HARNWICK_BIN")/harnwick-media.so" "$folder/"
  if [ "$1" = clip ]; then "$here/make-clip.sh" "$folder/harnwick.avi" 2; fi
  HARNWICK_BIN=$folder/harnwick-alarm e2e_start_alarm
  read -r alarm_x alarm_y _ _ < <(e2e_geometry "$ALARM_WIN")
  # The logo Picture1 (405 x 570 twips at 45, 1650 in Frame2 at 60, 90): its centre.
  xdotool mousemove $((alarm_x + 20)) $((alarm_y + 135)) click 1
  info=$(e2e_window_id " Program Informations") || e2e_fail "no information window"
  read -r info_x info_y info_w info_h < <(e2e_geometry "$info")
}

open_info_window clip
echo "information window at $info_x,$info_y size ${info_w}x$info_h"
[ "$info_x $info_y $info_w $info_h" = "150 50 436 364" ] || e2e_fail "information window misplaced"

crop_logo_area "$E2E_DIR/frame1.png"
changed=0
for i in $(seq 1 20); do
  sleep 0.3
  crop_logo_area "$E2E_DIR/frame2.png"
  changed=$(compare -metric AE "$E2E_DIR/frame1.png" "$E2E_DIR/frame2.png" null: 2>&1 || true)
  [ "$changed" -gt 100 ] && break
done
echo "video pixels changed: $changed (after $((i * 300)) ms)"
[ "$changed" -gt 100 ] || e2e_fail "no video in the player's rectangle"

for page in 0 1 2 3 4; do
  xdotool mousemove $((info_x + 6 + 85 * page + 42)) $((info_y + 64 + 10)) click 1
  sleep 0.3
  import -window root -crop "436x364+$info_x+$info_y" +repage "$ARTIFACTS/info-page$page.png"
done

kill "$ALARM_PID"
wait "$ALARM_PID" 2>/dev/null || true
open_info_window noclip
crop_logo_area "$ARTIFACTS/info-logo-without-clip.png"
differing=$(compare -metric AE "$ARTIFACTS/info-logo-without-clip.png" \
  "$HARNWICK_SOURCE/resources/pictures/info/logo.bmp" null: 2>&1 || true)
echo "logo pixels that differ from the built-in logo: $differing"
[ "$differing" -eq 0 ] || e2e_fail "the logo is not seen without a clip"
echo "information window end-to-end: ok"
