#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary under openbox, driven from the keyboard alone (xdotool), with the focus read
# over AT-SPI: the sounds are one Tab stop on the selected sound, the arrow keys choose within
# them, F1 opens the information window, Escape and Return on Close hide it, Ctrl+M writes the
# reminder, Return on OK arms, Escape hides the armed window until it rings.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"
e2e_init keyboard
e2e_start_x openbox
atspi_start
e2e_start_alarm env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
alarm() { ATSPI_WINDOW="Harnwick Alarm" tree "$@"; }

# focus_on ROLE|NAME: waits until that object has the keyboard focus.
_focused_is() { [ "$(atspi_focused)" = "$1" ]; }
focus_on() {
  (e2e_wait_until 20 "focus not on $1" _focused_is "$1") && return 0
  tree focused >&2 || true
  exit 1
}
# key KEY ROLE|NAME: presses the key and waits for the focus to land there.
key() { xdotool key "$1" && focus_on "$2"; }
checked_sound() { alarm dump | grep -E '^radio button\|.*checked' | cut -d'|' -f2; }
info_shown() { xdotool search --onlyvisible --name '^ Program Informations$' >/dev/null 2>&1; }
box_shown() { xdotool search --onlyvisible --name '^Tolvane Alarm$' >/dev/null 2>&1; }

# ---- The sounds: one Tab stop, on the selected one; the arrows choose ----
focus_on "radio button|Inside Computer Asterisk"
stops=("text|Duration minutes" "text|Duration seconds" "push button|OR" "text|Duration hours" "push button|OK"
  "radio button|Inside Computer Asterisk")
for stop in "${stops[@]}"; do key Tab "$stop"; done
echo "Tab: ${#stops[@]} stops round the window, the sounds one of them"
key Down "radio button|Inside Computer Beep"
[ "$(checked_sound)" = "Inside Computer Beep" ] || e2e_fail "Down did not select the next sound: $(checked_sound)"
for name in "Inside Computer Asterisk" "Jungle Asterisk" "Maravel Default" "No Sound Card?"; do
  key Up "radio button|$name"
done
[ "$(checked_sound)" = "No Sound Card?" ] || e2e_fail "Up from the first sound did not select the last: $(checked_sound)"
for stop in "${stops[@]:0:5}"; do key Tab "$stop"; done
key Tab "radio button|No Sound Card?"
key shift+Tab "push button|OK"
echo "arrows: Down and Up select, round from the first to the last; Tab lands on \"No Sound Card?\" once selected"

# ---- F1 opens the information window; Escape, and Return on Close, hide it ----
xdotool key F1
e2e_wait_until 20 "F1 opened no information window" info_shown
focus_on "page tab|Varlo 3.10"
xdotool key Escape
e2e_wait_until 20 "Escape did not hide the information window" eval '! info_shown'
focus_on "push button|OK"
xdotool key F1
e2e_wait_until 20 "F1 did not show the information window again" info_shown
key Tab "push button|Close"
xdotool key Return
e2e_wait_until 20 "Return on Close did not hide the information window" eval '! info_shown'
focus_on "push button|OK"
echo "F1 opens the information window; Escape and Return on Close hide it"

# ---- Ctrl+M writes the reminder, Return on OK arms, Escape hides until the ring ----
xdotool key ctrl+m
e2e_wait_until 20 "Ctrl+M opened no reminder box" box_shown
focus_on "text|WRITE A SMALL MESSAGE THAT WILL REMIND YOU THE PURPOSE OF THIS ALARM SETTING"
xdotool type "Water the plants"
xdotool key Return
e2e_wait_until 20 "the reminder box did not close" eval '! box_shown'
focus_on "push button|OK"
for stop in "radio button|No Sound Card?" "text|Duration minutes" "text|Duration seconds"; do key Tab "$stop"; done
# Long enough to arm, check and hide on a loaded machine before it rings.
xdotool key ctrl+a type 15
for stop in "push button|OR" "text|Duration hours" "push button|OK"; do key Tab "$stop"; done
xdotool key Return
atspi_wait_for alarm details armed 'label\|Hide\|[^|]*\|showing,enabled\|Press' "Return on OK did not arm"
# The label that Ctrl+M stands for is hidden while armed: no box. Escape comes after it.
xdotool key ctrl+m Escape
e2e_wait_until 20 "Escape did not hide the armed window" eval '! e2e_alarm_shown'
box_shown && e2e_fail "Ctrl+M opened the reminder box while armed"
atspi_wait_for alarm details ringing 'label\| Water the plants \|[^|]*\|showing,enabled\|Press' "the reminder written after Ctrl+M did not ring"
# The X server hears of the mapping when the program next sends its requests, and openbox maps it.
e2e_wait_until 10 "the window did not come back at the ring" e2e_alarm_shown
e2e_shot ringing
alarm press Stop
echo "Ctrl+M wrote the reminder, Return on OK armed, Escape hid the window until the ring"
echo "keyboard: ok"
