#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary with its home and XDG folders on a full disk (a tmpfs of 1 MiB, filled, in a
# mount namespace of its own) and a good intro clip beside it: with an alarm armed, the logo
# opens the information window, the clip plays, and at the alarm second the reminder flashes
# and Stop stops it. Caches that the clip's libraries map from that disk would fault
# (SIGBUS) at their first write.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
source "$HARNWICK_SOURCE/tests/e2e/pulse.sh"
e2e_init full_disk
pulse_start || e2e_fail "no sound server"
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x
e2e_copy_program "$E2E_DIR/program"
"$HARNWICK_SOURCE/tests/info/make_clip.sh" "$E2E_DIR/program/harnwick.avi" 2

user=$E2E_DIR/user
mkdir -p "$user"
# As root a mount namespace of its own; otherwise in a user namespace, where tmpfs may be mounted.
namespace=(unshare -m)
[ "$(id -u)" = 0 ] || namespace=(unshare -rm)
fill_and_run='
  mount -t tmpfs -o size=1m,mode=0755 full "$0" &&
  mkdir -p "$0/home" "$0/cache" "$0/config" "$0/data" "$0/state" "$0/runtime" "$0/tmp" &&
  chmod 700 "$0/runtime" &&
  { head -c 2M /dev/zero >"$0/filler" 2>/dev/null; df --output=avail -B1 "$0" | tail -n 1 >"$1"; } &&
  exec env HOME="$0/home" XDG_CACHE_HOME="$0/cache" XDG_CONFIG_HOME="$0/config" XDG_DATA_HOME="$0/data" \
    XDG_STATE_HOME="$0/state" XDG_RUNTIME_DIR="$0/runtime" TMPDIR="$0/tmp" "$2"'
e2e_start_alarm "${namespace[@]}" sh -c "$fill_and_run" "$user" "$E2E_DIR/free_bytes"
echo "free on the program's disk: $(cat "$E2E_DIR/free_bytes") bytes"
(($(cat "$E2E_DIR/free_bytes") == 0)) || e2e_fail "the disk is not full"

ok_ms=$(e2e_now_ms)
e2e_click_alarm OK # with the start-up duration of 10 s
due_ms=$((($(e2e_floor_div "$ok_ms" 1000) + 10) * 1000))
e2e_open_info_window
e2e_expect_video
sleep 2
kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "the program ended with the clip playing: $(tail -n 3 "$E2E_DIR/alarm.log")"

wait_ms=$((due_ms + 700 - $(e2e_now_ms)))
((wait_ms > 0)) && sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
e2e_expect_flashing ringing
kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "the program ended: $(tail -n 3 "$E2E_DIR/alarm.log")"
# The clip's own tone plays on the same sink all the while: the alarm's bursts are not told
# apart, so only the ringing window is checked.
e2e_click_alarm Stopp
e2e_expect_steady stopped
kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "the program ended after Stop"
echo "full disk with the clip: ok"
