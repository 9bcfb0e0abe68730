#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader gets beyond the texts and states: both windows as frames saying their
# keys, the alarm window read in the order the eye reads it, the clock row as one item and the
# counts with what they count, the press action of the three clickable labels and pictures
# (doing what a click does) and their keys, names on the pictures and text boxes that say
# something and no decoration at all, and the information window's current tab as selected.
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
# Frame by frame, each row from left to right, then the bottom row; the clock row is one item.
same_lines "frame|Harnwick Alarm
panel|Set Duration/ Time
label|Time now hh:mm:ss
label|Duration
text|Duration hours
label|H
text|Duration minutes
label|M
text|Duration seconds
label|S
push button|OR
label|<Time Set>
label|Set Time
text|Set Time hours
label|H
text|Set Time minutes
label|M
text|Set Time seconds
label|S
image|Harnwick logo
label|Seconds since the alarm rang 0
push button|OK
push button|Stop
image|www.harnwick.example
image|www.harnwick.example
panel|Select Alarm Sound
radio button|Maravel Default
radio button|Jungle Asterisk
radio button|Inside Computer Asterisk
radio button|Inside Computer Beep
radio button|Maravel Restore
radio button|Musica Minimize
radio button|UnderWater Pop-up
radio button|No Sound Card?
label|Seconds left 0
label| Click & write a message 
label|Hide" "$(cut -d'|' -f1,2 "$ARTIFACTS/start.txt" | sed -E 's/^label\|Time now [0-9]{2}:[0-9]{2}:[0-9]{2}$/label|Time now hh:mm:ss/')" \
  "the alarm window's reading order"
same_lines "image|Harnwick logo
label| Click & write a message 
label|Hide" "$(grep -E '^(label|image)\|' "$ARTIFACTS/start.txt" | grep -E '\|Press$' | cut -d'|' -f1,2)" \
  "labels and pictures that offer the press action"
same_lines "Harnwick logo
www.harnwick.example
www.harnwick.example" "$(grep '^image|' "$ARTIFACTS/start.txt" | cut -d'|' -f2)" "the alarm window's pictures"
# The keys that stand for clicks are said, after the designed tool tip.
expect "$ARTIFACTS/start.txt" 'image\|Harnwick logo\|Click to know about\. Key: F1\|showing,enabled\|Press' "logo's key not said"
expect "$ARTIFACTS/start.txt" 'label\| Click & write a message \|Key: Ctrl\+M\|showing,enabled\|Press' "prompt's key not said"
expect "$ARTIFACTS/start.txt" 'label\|Hide\|Key: Esc\|enabled\|Press' "Hide's key not said"
[ "$(grep -c '^radio button|[^|]*|Keys: Up, Down, Left, Right|' "$ARTIFACTS/start.txt")" -eq 8 ] || e2e_fail "the sounds' keys not said"
echo "alarm window: a frame read in reading order, the clock row as one; prompt, Hide and logo offer Press and say their keys; pictures named"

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
wait_for alarm hidden 'frame\|Harnwick Alarm\|[^|]*\|enabled\|' "Hide's action left the window shown"
# The X server hears of the unmapping when the program next sends its requests.
e2e_wait_until 10 "the window is still mapped" eval '! e2e_alarm_shown'
atspi_wait_for_all alarm details ringing "not ringing: the typed reminder, the window back, the elapsed count" \
  'label\| Water the plants \|Key: Ctrl\+M\|showing,enabled\|Press' \
  'frame\|Harnwick Alarm\|[^|]*\|showing,enabled\|' \
  'label\|Seconds since the alarm rang [0-9]+\|\|showing,enabled\|'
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
# The decoration (15 emblem frames, the lettering twice, the spare icon, the product and module
# icons) is not read at all.
[ "$(grep -c '^image||' "$ARTIFACTS/info.txt")" -eq 0 ] || e2e_fail "unnamed pictures read: $(grep -c '^image||' "$ARTIFACTS/info.txt")"
expect "$ARTIFACTS/info.txt" 'filler\|Harnwick intro clip\|.*' "the intro clip area has no name"
# The product's name spelled downwards is read once, as the word; the clip's length not at all.
same_lines "label|Varlo" "$(grep -E '^label\|(.|Varlo)\|' "$ARTIFACTS/info.txt" | cut -d'|' -f1,2)" "the name spelled downwards"
grep -q '1069056' "$ARTIFACTS/info.txt" && e2e_fail "the clip's length is read"
expect "$ARTIFACTS/info.txt" 'frame\| Program Informations\|Key: Esc close\|showing,enabled\|' \
  "the information window is not a frame saying its key"
same_lines "text|About Letter Works
text|About the chosen program
text|About the authors
text|Home pages" "$(grep '^text|' "$ARTIFACTS/info.txt" | cut -d'|' -f1,2)" "the text boxes' names"
echo "information window: a frame, the first tab selected, $(echo "$named" | wc -l) pictures and 4 text boxes named, no decoration"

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
