# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's screen reader, Orca, listening to the private session: what it would say is read from
# its debug log. Source it after lib.sh and atspi.sh, and call orca_start after atspi_start.
#   orca_start            speech-dispatcher with its silent output module, then Orca (as this
#                         test's own: see orca_private.py); waits until
#                         Orca has said it is on. Sets ORCA_LOG (lines "HH:MM:SS.ffffff - SPEECH
#                         OUTPUT: 'TEXT'...", among others)
#   orca_mark             the number of lines of the log so far, for orca_said
#   orca_said [MARK]      what Orca said (after line MARK), one utterance a line, without quotes
#   orca_said_at [MARK]   the same, each line after the time Orca said it ("HH:MM:SS.ffffff TEXT")
#   orca_wait_said MARK PATTERN MESSAGE  waits up to 20 s until an utterance after MARK matches
#                         the extended regular expression PATTERN (whole line); fails with MESSAGE
#                         and what was said
#
# Orca takes the keyboard's events from the program over the accessibility bus: a key typed is
# spoken about once the program has sent it and Orca has read the new focus, often 100 ms later,
# more on a busy machine.

orca_start() {
  # The dummy module says nothing; it needs an audio output that opens, and libao's null driver
  # always does.
  mkdir -p "$HOME/.config/speech-dispatcher"
  printf '%s\n' 'AudioOutputMethod "libao"' 'AddModule "dummy" "sd_dummy" "dummy.conf"' 'DefaultModule dummy' \
    >"$HOME/.config/speech-dispatcher/speechd.conf"
  echo "default_driver=null" >"$HOME/.libao"
  speech-dispatcher --run-single --timeout 0 >"$E2E_DIR/speechd.log" 2>&1 &
  e2e_track $!
  e2e_wait_until 20 "speech-dispatcher did not start" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
  ORCA_LOG=$E2E_DIR/orca.log
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orca_private.py" --debug-file="$ORCA_LOG" >"$E2E_DIR/orca.out" 2>&1 &
  e2e_track $!
  orca_wait_said 0 'Screen reader on\.' "Orca did not start"
}

orca_mark() { wc -l <"$ORCA_LOG"; }

# Orca ends an utterance's line with its voice, "{...}", or a list of voices, "[{...}]".
orca_said_at() {
  tail -n +"$((${1:-0} + 1))" "$ORCA_LOG" 2>/dev/null | sed -n "s/^\([0-9:.]*\) - SPEECH OUTPUT: '\(.*\)'\[\?{.*/\1 \2/p"
}

orca_said() {
  orca_said_at "$@" | cut -d' ' -f2-
}

_orca_has_said() { orca_said "$1" | grep -qxE "$2"; }
orca_wait_said() {
  (e2e_wait_until 20 "$3" _orca_has_said "$1" "$2") && return 0
  echo "Orca said:" >&2
  orca_said "$1" >&2
  exit 1
}
