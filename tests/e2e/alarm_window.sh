#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary on a real X server: the window's place and size, its start-up look, and the
# armed state after a click on OK.
source "$(dirname "$0")/lib.sh"
e2e_init alarm_window
e2e_start_x
e2e_start_alarm

read -r x y w h < <(e2e_geometry "$ALARM_WIN")
[ "$x $y $w $h" = "180 110 392 186" ] || e2e_fail "window at $x,$y size ${w}x$h, expected 180,110 392x186"

# Differing pixels between the same region of two screenshots.
region_diff() { # shotA shotB WxH+X+Y
  convert "$1" -crop "$3" +repage "$E2E_DIR/a.png"
  convert "$2" -crop "$3" +repage "$E2E_DIR/b.png"
  compare -metric AE "$E2E_DIR/a.png" "$E2E_DIR/b.png" null: 2>&1 | cut -d' ' -f1 || true
}
# A control's rectangle (client coordinates), grown by DW DH, as absolute crop geometry.
around() { # name [dw dh]
  local x y w h
  read -r x y w h < <(e2e_alarm_rect "$1")
  echo "$((w + ${2:-0}))x$((h + ${3:-0}))+$((180 + x))+$((110 + y))"
}

e2e_shot start
# The clock's seconds label moves on.
clock_moved() { e2e_shot start_later && [ "$(region_diff "$ARTIFACTS/start.png" "$ARTIFACTS/start_later.png" "$(around Label2_2 1 0)")" -gt 0 ]; }
e2e_wait_until 10 "the clock did not change" clock_moved

# The message label: white on black, the prompt shown.
[ "$(e2e_label_pixel "$ARTIFACTS/start.png")" = "$DESIGN_FLASH_BLACK" ] || e2e_fail "message label not black at start"

# The banner turns red under the mouse, black again over the frame's bare background.
banner="$(around Image1)"
count_colour() { # shot region colour
  convert "$1" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" -format '%[fx:int(mean*w*h)]' info:
}
# Waits until the banner has turned to a colour, then checks that shot.
banner_turned() { e2e_shot "banner_$1" && [ "$(count_colour "$ARTIFACTS/banner_$1.png" "$banner" "$2")" -gt 100 ]; }
e2e_pointer_to_alarm Image1
e2e_wait_until 10 "banner not red under the mouse" banner_turned red '#FF0404'
e2e_pointer_to_alarm Frame2 220 75
e2e_wait_until 10 "banner not black again" banner_turned black '#040404'

[ "$(count_colour "$ARTIFACTS/banner_red.png" "$banner" '#040404')" -eq 0 ] || e2e_fail "black banner still seen under the mouse"
[ "$(count_colour "$ARTIFACTS/banner_black.png" "$banner" '#FF0404')" -eq 0 ] || e2e_fail "red fringe around the black banner"

e2e_click_alarm OK
# Armed: the message label is gone, "Hide" has appeared, the countdown shows, OK greys, Stop lights,
# the caption reads "Alarm Set at", all in one screenshot.
armed_changes=("Label8 2 1:no Hide label when armed:10" "Label6 3 0:no countdown when armed:5" "OK 0 0:OK unchanged:5"
  "Stopp 0 0:Stop unchanged:5" "Label1 13 1:no 'Alarm Set at' caption:5")
# armed_missing SHOT: what of the armed state the screenshot lacks, one line each.
armed_missing() {
  local change control dw dh what least
  e2e_label_pixel "$1" | grep -qx "$DESIGN_FLASH_BLACK" && echo "message label still shown when armed"
  for change in "${armed_changes[@]}"; do
    IFS=: read -r control what least <<<"$change"
    read -r control dw dh <<<"$control"
    [ "$(region_diff "$ARTIFACTS/start.png" "$1" "$(around "$control" "$dw" "$dh")")" -gt "$least" ] || echo "$what"
  done
}
armed_shown() { e2e_shot armed && [ -z "$(armed_missing "$ARTIFACTS/armed.png")" ]; }
(e2e_wait_until 20 "not armed after OK" armed_shown) || e2e_fail "$(armed_missing "$ARTIFACTS/armed.png" | paste -sd';')"

# Closing the window (through a window manager, as a user would) ends the program at once.
e2e_close_alarm_window
echo "alarm window end-to-end: ok"
