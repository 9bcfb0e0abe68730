# SPDX-License-Identifier: GPL-3.0-or-later
# The accessibility bus for tests that read the program as a screen reader does. Source it
# after lib.sh and e2e_init.
#   atspi_start           a private session bus with the AT-SPI bus on it; lets Qt's bridge in
#   tree ARGS...          atspi_tree.py on the running program (see there for the commands)
#   atspi_wait_for READER COMMAND NAME PATTERN MESSAGE  runs READER COMMAND (READER: tree or a
#                         function around it) into $ARTIFACTS/NAME.txt until a line matches
#                         PATTERN, for up to 20 s; fails with MESSAGE and the last reading

atspi_start() {
  session_start_bus
  E2E_PIDS+=("$SESSION_BUS_PID")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_DIR/atspi.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_wait_until 20 "no accessibility bus" eval 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1'
  unset NO_AT_BRIDGE
}

ATSPI_TREE=$(dirname "${BASH_SOURCE[0]}")/atspi_tree.py
tree() { /usr/bin/python3 "$ATSPI_TREE" harnwick-alarm "$@"; }

_atspi_has_line() { "$1" "$2" >"$ARTIFACTS/$3.txt" 2>/dev/null && grep -qxE "$4" "$ARTIFACTS/$3.txt"; }
atspi_wait_for() {
  (e2e_wait_until 20 "$5" _atspi_has_line "$1" "$2" "$3" "$4") && return 0
  cat "$ARTIFACTS/$3.txt" >&2
  exit 1
}
