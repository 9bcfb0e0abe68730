#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Debian's screen reader, Orca, says to a keyboard user of the real binary: the keys of the
# alarm window (F1, Ctrl+M, Esc) are heard when it opens and while tabbing through it; the
# information window says the page shown when it opens and when the page changes, its key Esc,
# and the name of the catalogue's picker with the program chosen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"
source "$(dirname "$0")/orca.sh"
e2e_init spoken
e2e_start_x openbox
atspi_start
orca_start
mark=$(orca_mark)
e2e_start_alarm env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
orca_wait_said "$mark" 'Harnwick Alarm frame\.' "the alarm window was not read when it opened"

# press_and_hear KEY PATTERN MESSAGE: Orca says a line matching PATTERN after the key (said from
# line $before of its log on).
press_and_hear() {
  before=$(orca_mark)
  xdotool key "$1"
  orca_wait_said "$before" "$2" "$3"
}

# Once round the alarm window's Tab stops, and a second time. On a busy machine Orca may answer
# a key late, after Qt's bridge stopped waiting for it, and then say nothing for that stop: the
# keys are looked for in all it said.
for _ in $(seq 1 12); do
  xdotool key Tab
  sleep 0.3
done
for key in F1 'Ctrl\+M' Esc; do
  orca_wait_said "$mark" "(.*[ ,])?$key .*" "$key not heard in the alarm window"
done
orca_said "$mark" >"$ARTIFACTS/alarm_window.txt"
echo "alarm window: $(grep -m1 -E '^Keys?: .*F1' "$ARTIFACTS/alarm_window.txt") heard; $(wc -l <"$ARTIFACTS/alarm_window.txt") utterances"

# The information window, opened with F1: the page shown is said, and each page chosen.
mark=$(orca_mark)
xdotool key F1
orca_wait_said "$mark" ' Program Informations frame\.' "the information window was not read when it opened"
orca_wait_said "$mark" 'Varlo 3\.10 page tab\.' "the page shown was not said at the opening"
orca_said "$mark" >"$ARTIFACTS/info_opening.txt"
grep -qxF "Key: Esc close." "$ARTIFACTS/info_opening.txt" || { cat "$ARTIFACTS/info_opening.txt" >&2; e2e_fail "Esc not said at the opening"; }
echo "information window's opening: $(paste -sd'|' "$ARTIFACTS/info_opening.txt")"
press_and_hear Right 'Letter Works page tab\.' "the second page was not said when chosen"
press_and_hear Right 'From Harnwick page tab\.' "the catalogue page was not said when chosen"
press_and_hear Tab 'Keys: Esc, Return\.' "Close's keys not said"
press_and_hear Tab 'Program from Harnwick combo box\.' "the catalogue's picker not named"
orca_wait_said "$before" 'Homestead\.' "the picker's chosen program not said"
echo "information window: pages said at each Right, Close's keys and the picker's name said"
echo "spoken: ok"
