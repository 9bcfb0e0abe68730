#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end under Xvfb: the information window opened from the alarm window's logo stands at its
# place; with a clip of exactly 1069056 bytes beside the binary the player's rectangle shows
# changing video frames, pass after pass, drawn without a GL driver; without it the logo.
# Screenshots of all five pages go to the artifacts.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
source "$here/../e2e/pulse.sh"
e2e_init info
pulse_start || e2e_fail "no sound server"
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x

# Starts a copy of the program in a folder of its own and opens the information window. With
# "clip" a clip of exactly 1069056 bytes lies beside the copy.
open_info_window() {
  local folder=$E2E_DIR/$1
  HARNWICK_BIN=$original_bin
  e2e_copy_program "$folder"
  if [ "$1" = clip ]; then "$here/make_clip.sh" "$folder/harnwick.avi" 2; fi
  e2e_start_alarm
  e2e_open_info_window
}

original_bin=$HARNWICK_BIN
open_info_window clip
echo "information window at $info_x,$info_y size ${info_w}x$info_h"
[ "$info_x $info_y $info_w $info_h" = "150 50 436 364" ] || e2e_fail "information window misplaced"

e2e_expect_video
# The clip's frames are drawn without OpenGL: no GL driver is loaded for them.
gl_drivers=$(grep -oE '[^/]*(_dri\.so|libGLX_mesa|libEGL_mesa|libLLVM)[^/]*$' "/proc/$ALARM_PID/maps" | sort -u | tr "\n" " " || true)
[ -z "$gl_drivers" ] || e2e_fail "GL drivers mapped for the clip: $gl_drivers"

# It goes on looping: over eight passes of the 2 s clip, the picture never stands still for
# 1.5 s (between passes it rests for a frame or two).
still_ms=0 longest_still_ms=0
e2e_crop_player "$E2E_DIR/loop-before.png"
end_ms=$(($(e2e_now_ms) + 16000))
while (($(e2e_now_ms) < end_ms)); do
  sample_ms=$(e2e_now_ms)
  sleep 0.2
  e2e_crop_player "$E2E_DIR/loop-after.png"
  changed=$(compare -metric AE "$E2E_DIR/loop-before.png" "$E2E_DIR/loop-after.png" null: 2>&1 || true)
  mv "$E2E_DIR/loop-after.png" "$E2E_DIR/loop-before.png"
  if [ "$changed" -gt 100 ]; then still_ms=0; else still_ms=$((still_ms + $(e2e_now_ms) - sample_ms)); fi
  ((still_ms > longest_still_ms)) && longest_still_ms=$still_ms
done
echo "longest still picture over 16 s of looping: $longest_still_ms ms"
((longest_still_ms < 1500)) || e2e_fail "the clip stood still for $longest_still_ms ms"

for page in 0 1 2 3 4; do
  xdotool mousemove $((info_x + 6 + 85 * page + 42)) $((info_y + 64 + 10)) click 1
  sleep 0.3
  import -window root -crop "436x364+$info_x+$info_y" +repage "$ARTIFACTS/info-page$page.png"
done

kill "$ALARM_PID"
wait "$ALARM_PID" 2>/dev/null || true
open_info_window noclip
# Mapped is not yet painted: on a busy machine the window's first paint came later.
logo_shown() {
  e2e_crop_player "$ARTIFACTS/info-logo-without-clip.png"
  differing=$(compare -metric AE "$ARTIFACTS/info-logo-without-clip.png" \
    "$HARNWICK_SOURCE/resources/pictures/info/logo.bmp" null: 2>&1 || true)
  [ "$differing" -eq 0 ]
}
e2e_wait_until 10 "the logo is not seen without a clip" logo_shown
echo "logo pixels that differ from the built-in logo: $differing"
echo "information window end-to-end: ok"
