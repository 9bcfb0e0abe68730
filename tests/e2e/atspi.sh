# SPDX-License-Identifier: GPL-3.0-or-later
# The accessibility bus for tests that read the program as a screen reader does. Source it
# after lib.sh and e2e_init.
#   atspi_start           a private session bus with the AT-SPI bus on it; lets Qt's bridge in
#   tree ARGS...          atspi_tree.py on the running program (see there for the commands)
#   atspi_focused         role|name of the object that has the keyboard focus: the innermost of
#                         those that say they have it (a tab row and its current tab both do)
#   atspi_wait_for READER COMMAND NAME PATTERN MESSAGE  runs READER COMMAND (READER: tree or a
#                         function around it) into $ARTIFACTS/NAME.txt until a line matches
#                         PATTERN, for up to 20 s; fails with MESSAGE and the last reading
#   atspi_wait_for_all READER COMMAND NAME MESSAGE PATTERN...  the same until one reading has a
#                         line for every PATTERN; the failure names the patterns not matched
#
# A reading is many calls, each answered when the program gets to it: a handler queued before
# (an action, a timer) may run between two of them. Checks of several things wait for one
# reading that shows them all.

atspi_start() {
  session_start_bus
  e2e_track "$SESSION_BUS_PID"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_DIR/atspi.log" 2>&1 &
  e2e_track $!
  e2e_wait_until 20 "no accessibility bus" eval 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1'
  unset NO_AT_BRIDGE
}

ATSPI_TREE=$(dirname "${BASH_SOURCE[0]}")/atspi_tree.py
tree() { /usr/bin/python3 "$ATSPI_TREE" harnwick-alarm "$@"; }
atspi_focused() { tree focused 2>/dev/null | tail -n1 | cut -d'|' -f1,2; }

_atspi_has_lines() { # READER COMMAND NAME PATTERN...
  local file="$ARTIFACTS/$3.txt" pattern
  "$1" "$2" >"$file" 2>/dev/null || return 1
  shift 3
  for pattern; do grep -qxE "$pattern" "$file" || return 1; done
}
atspi_wait_for_all() {
  local reader=$1 command=$2 name=$3 message=$4 pattern
  shift 4
  (e2e_wait_until 20 "$message" _atspi_has_lines "$reader" "$command" "$name" "$@") && return 0
  cat "$ARTIFACTS/$name.txt" >&2
  for pattern; do
    grep -qxE "$pattern" "$ARTIFACTS/$name.txt" || echo "no line matches: $pattern" >&2
  done
  exit 1
}
atspi_wait_for() { atspi_wait_for_all "$1" "$2" "$3" "$5" "$4"; }
