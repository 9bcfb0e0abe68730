#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader gets beyond the texts and states: the descriptions of the clock and the
# counts, the press action of the three clickable labels and pictures (doing what a click
# does), names on the pictures that say something and none on decoration, and the information
# window's current tab as selected.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"
e2e_init screen_reader
e2e_start_x
atspi_start
e2e_start_alarm env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
alarm() { ATSPI_WINDOW="Harnwick Alarm" tree "$@"; }
info() { ATSPI_WINDOW=" Program Informations" tree "$@"; }
expect() { # file line-pattern message
  grep -qxE "$2" "$1" || { cat "$1" >&2; e2e_fail "$3"; }
}
# wait_for READER NAME line-pattern message: reads the details with READER (tree, alarm or info)
# until a line matches.
wait_for() { atspi_wait_for "$1" details "$2" "$3" "$4"; }
# same_lines EXPECTED ACTUAL message
same_lines() {
  [ "$1" = "$2" ] || e2e_fail "$3: got
$2
expected
$1"
}

alarm details >"$ARTIFACTS/start.txt"
expect "$ARTIFACTS/start.txt" 'label\|[0-9]{2}\|hours of the time now\|showing,enabled\|' "clock hours not described"
expect "$ARTIFACTS/start.txt" 'label\|[0-9]{2}\|minutes of the time now\|showing,enabled\|' "clock minutes not described"
expect "$ARTIFACTS/start.txt" 'label\|[0-9]{2}\|seconds of the time now\|showing,enabled\|' "clock seconds not described"
expect "$ARTIFACTS/start.txt" 'label\|0\|seconds left until the alarm\|enabled\|' "countdown not described"
expect "$ARTIFACTS/start.txt" 'label\| 0 \|seconds since the alarm rang\|enabled\|' "elapsed count not described"
same_lines "label| Click & write a message 
label|Hide
image|Harnwick logo" "$(grep -E '^(label|image)\|' "$ARTIFACTS/start.txt" | grep -E '\|Press$' | cut -d'|' -f1,2)" \
  "labels and pictures that offer the press action"
same_lines "www.harnwick.example
www.harnwick.example
Harnwick logo" "$(grep '^image|' "$ARTIFACTS/start.txt" | cut -d'|' -f2)" "the alarm window's pictures"
# The keys that stand for clicks are said, after the designed tool tip.
expect "$ARTIFACTS/start.txt" 'image\|Harnwick logo\|Click to know about\. Key: F1\|showing,enabled\|Press' "logo's key not said"
expect "$ARTIFACTS/start.txt" 'label\| Click & write a message \|Key: Ctrl\+M\|showing,enabled\|Press' "prompt's key not said"
expect "$ARTIFACTS/start.txt" 'label\|Hide\|Key: Esc\|enabled\|Press' "Hide's key not said"
[ "$(grep -c '^radio button|[^|]*|Keys: Up, Down, Left, Right|' "$ARTIFACTS/start.txt")" -eq 8 ] || e2e_fail "the sounds' keys not said"
echo "alarm window: digits and counts described; prompt, Hide and logo offer Press and say their keys; pictures named"

# The prompt's action opens the reminder box, as a click does; the reminder typed there rings.
alarm act label " Click & write a message " Press
wait_for tree reminder_box 'dialog\|Tolvane Alarm\|\|showing,enabled\|' "the prompt's action opened no reminder box"
ATSPI_WINDOW="Tolvane Alarm" tree type text "WRITE A SMALL MESSAGE THAT WILL REMIND YOU THE PURPOSE OF THIS ALARM SETTING" \
  "Water the plants"
ATSPI_WINDOW="Tolvane Alarm" tree press OK
alarm type text "Duration seconds" 6
alarm press OK
wait_for alarm armed 'label\|Hide\|Key: Esc\|showing,enabled\|Press' "not armed"

# Hide's action hides the window until the alarm rings (the alarm's own window alone is read:
# quick enough to see it hidden well before the ring).
alarm act label Hide Press
wait_for alarm hidden 'filler\|Harnwick Alarm\|\|enabled\|' "Hide's action left the window shown"
# The X server hears of the unmapping when the program next sends its requests.
e2e_wait_until 10 "the window is still mapped" eval '! e2e_alarm_shown'
atspi_wait_for_all alarm details ringing "not ringing: the typed reminder, the window back, the elapsed count" \
  'label\| Water the plants \|Key: Ctrl\+M\|showing,enabled\|Press' \
  'filler\|Harnwick Alarm\|\|showing,enabled\|' \
  'label\| [0-9]+ \|seconds since the alarm rang\|showing,enabled\|'
alarm press Stop
echo "prompt's action: reminder box, typed reminder rang; Hide's action: window hidden until the ring"

# The logo's action opens the information window.
alarm act image "Harnwick logo" Press
INFO_WIN=$(e2e_window_id " Program Informations") || e2e_fail "the logo's action opened no information window"
read -r info_x info_y _ _ < <(e2e_geometry "$INFO_WIN")
wait_for info info 'page tab\|[^|]*\|[^|]*\|[^|]*selected,.*' "no tab selected in the information window"
same_lines "page tab|Varlo 3.10" "$(grep -E '^page tab\|.*selected,' "$ARTIFACTS/info.txt" | cut -d'|' -f1,2)" \
  "selected tab at opening"
expect "$ARTIFACTS/info.txt" 'push button\|Close\|Keys: Esc, Return\|showing,enabled\|Press,.*' "Close's keys not said"
[ "$(grep -c '^page tab|.*|showing,enabled,selectable|Press$' "$ARTIFACTS/info.txt")" -eq 4 ] \
  || e2e_fail "the four other tabs are not offered as selectable and unselected"
named=$(grep '^image|[^|]' "$ARTIFACTS/info.txt" | cut -d'|' -f2 | sort)
same_lines "$(printf '%s\n' "Harnwick logo" "Photograph of Ada Quill" "Photograph of Ivo Marsh" "Photograph of our guide" \
  Carillon Cinderbox Datebook Dialtone Easel Fernwatch Harbour Homestead Kettle Keyring Lantern Letters Marlin Pebble \
  Purse Quillpad Snapshot Sundial Vane | sort)" "$named" "named pictures of the information window"
# The decoration: 15 emblem frames, the lettering twice, the spare icon, the product and module icons.
[ "$(grep -c '^image||' "$ARTIFACTS/info.txt")" -eq 23 ] || e2e_fail "unnamed pictures: $(grep -c '^image||' "$ARTIFACTS/info.txt"), expected 23"
expect "$ARTIFACTS/info.txt" 'filler\|Harnwick intro clip\|.*' "the intro clip area has no name"
echo "information window: the first tab selected, $(echo "$named" | wc -l) pictures named, 23 decorative unnamed"

# The tab row follows the page, whether selected over AT-SPI or by a click, and says so.
info watch object:state-changed:selected "page tab" Authors Press >"$ARTIFACTS/select_authors.txt"
expect "$ARTIFACTS/select_authors.txt" 'object:state-changed:selected\|page tab\|Authors\|1' "no selection event for Authors"
info details >"$ARTIFACTS/authors.txt"
same_lines "page tab|Authors" "$(grep -E '^page tab\|.*selected,' "$ARTIFACTS/authors.txt" | cut -d'|' -f1,2)" \
  "selected tab after the Authors tab's action"
expect "$ARTIFACTS/authors.txt" 'image\|Photograph of our guide\|\|showing,enabled\|' "photographs not shown on the Authors page"
# Homepages, the fifth of five tabs across 425 pixels at (6, 64) in the window, 20 pixels high.
xdotool mousemove $((info_x + 6 + 4 * 85 + 42)) $((info_y + 64 + 10)) click 1
wait_for info homepages 'page tab\|Homepages\|[^|]*\|[^|]*selected,.*' "Homepages not selected after a click on it"
same_lines "page tab|Homepages" "$(grep -E '^page tab\|.*selected,' "$ARTIFACTS/homepages.txt" | cut -d'|' -f1,2)" \
  "selected tab after a click on Homepages"
echo "tab row: the selected tab follows the action and the click"
echo "screen reader: ok"
