#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The alarm window as a screen reader sees it: real texts and states over AT-SPI, before and
# after arming through the OK button's accessible action.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"
e2e_init accessibility
e2e_start_x
atspi_start
e2e_start_alarm env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
expect() { # file line-pattern message
  grep -qxE "$2" "$1" || { cat "$1" >&2; e2e_fail "$3"; }
}

tree dump >"$ARTIFACTS/start.txt"
expect "$ARTIFACTS/start.txt" 'frame\|Harnwick Alarm\|\|.*showing.*' "window not seen"
expect "$ARTIFACTS/start.txt" 'label\| Click & write a message \|\|.*showing.*' "prompt not read with one ampersand"
expect "$ARTIFACTS/start.txt" 'radio button\|Inside Computer Asterisk\|\|checked,enabled,showing|showing,enabled,checked|.*checked.*' "default sound not checked"
expect "$ARTIFACTS/start.txt" 'push button\|Stop\|\|showing' "Stop not disabled at start"
expect "$ARTIFACTS/start.txt" 'push button\|OK\|\|.*enabled.*' "OK not enabled at start"
expect "$ARTIFACTS/start.txt" 'text\|Duration seconds\|10\|.*enabled.*' "duration seconds box not read"
expect "$ARTIFACTS/start.txt" 'text\|Set Time hours\|[0-9]+\|showing' "time-of-day box not read as disabled"
grep -q '^label|Hide|' "$ARTIFACTS/start.txt" && grep -qE '^label\|Hide\|\|.*showing' "$ARTIFACTS/start.txt" \
  && e2e_fail "Hide shown at start"

tree press OK
# The press is handled when the program gets to it, which may fall between two calls of one
# reading: the armed state counts once a single reading shows all of it.
atspi_wait_for_all tree dump armed "not armed over AT-SPI: the armed moment, Stop enabled, OK disabled and Hide shown" \
  'label\|Alarm Set at: [0-9]{2} : [0-9]{2} : [0-9]{2}\|\|.*showing.*' \
  'push button\|Stop\|\|.*enabled.*' \
  'push button\|OK\|\|showing' \
  'label\|Hide\|\|.*showing.*'
echo "accessibility end-to-end: ok"
