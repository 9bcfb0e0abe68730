#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without an intro clip the program writes nothing into the user's folders while an alarm rings
# and while the information window opens, is closed by its close box and opens again: nothing
# but the cookie that the sound server's client library keeps beside the user's settings. With
# WRITTEN_WITH=clip the clip lies beside the program and plays: GStreamer's plugin registry is
# written too, and nothing else (no shader cache: its frames are drawn without OpenGL).
# The program runs with fresh HOME, XDG and temporary folders of its own (the sound server keeps
# its own, and so does the session bus that a desktop gives it: without one, libdbus would start
# a bus of its own for the display and leave its address under HOME), and everything that
# appears in them afterwards is listed.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
source "$HARNWICK_SOURCE/tests/e2e/pulse.sh"
with=${WRITTEN_WITH:-}
e2e_init "nothing_written${with:+_with_$with}"
pulse_start || e2e_fail "no sound server"
session_start_bus
trap 'kill "$SESSION_BUS_PID" 2>/dev/null; pulse_stop; e2e_cleanup' EXIT
e2e_start_x
e2e_copy_program "$E2E_DIR/program"
[ "$with" != clip ] || "$HARNWICK_SOURCE/tests/info/make_clip.sh" "$E2E_DIR/program/harnwick.avi" 2

user=$E2E_DIR/user
for folder in home cache config data state runtime tmp; do
  mkdir -p "$user/$folder"
done
chmod 700 "$user/runtime"
e2e_start_alarm env HOME="$user/home" XDG_CACHE_HOME="$user/cache" XDG_CONFIG_HOME="$user/config" \
  XDG_DATA_HOME="$user/data" XDG_STATE_HOME="$user/state" XDG_RUNTIME_DIR="$user/runtime" TMPDIR="$user/tmp"

# OK with the start-up duration 0 : 0 : 10, then the ringing, heard.
pulse_record_start "$E2E_DIR/sound.raw"
e2e_click_alarm OK
e2e_wait_until 10 "not armed after OK" eval '! e2e_label_shown'
e2e_wait_until 30 "the alarm did not ring" e2e_label_shown
e2e_expect_flashing ringing
pulse_record_stop
bursts=$(pulse_bursts "$E2E_DIR/sound.raw" 60 | wc -l)
echo "alarm bursts heard: $bursts"
((bursts >= 3)) || e2e_fail "the alarm was not heard"
e2e_click_alarm Stopp

# The information window from the logo, closed by its close box, and opened again.
logo=$(e2e_alarm_screen_point Picture1)
info=$(printf 'open %s\nclose\nopen %s\n' "$logo" "$logo" | "$HARNWICK_BUILD/bench/bench-xinfo" " Program Informations")
echo "$info"
[ "$(cut -d' ' -f1 <<<"$info" | tr '\n' ' ')" = "opened closed opened " ] ||
  e2e_fail "the information window did not open, close and open again"
sleep 2
if [ "$with" = clip ]; then
  INFO_WIN=$(e2e_window_id " Program Informations") || e2e_fail "no information window"
  read -r info_x info_y info_w info_h < <(e2e_geometry "$INFO_WIN")
  e2e_expect_video
fi
e2e_shot info_window
kill "$ALARM_PID"
wait "$ALARM_PID" 2>/dev/null || true

written=$(cd "$user" && find . -mindepth 2 | sed 's|^\./||' | sort)
echo "written into the fresh folders:"
sed 's/^/  /' <<<"${written:-(nothing)}"
allowed=$'config/pulse\nconfig/pulse/cookie'
[ "$with" != clip ] || allowed+=$'\ncache/gstreamer-1.0\ncache/gstreamer-1.0/registry.x86_64.bin'
unexpected=$(comm -23 <(printf '%s\n' "$written" | sed '/^$/d') <(printf '%s\n' "$allowed" | sort))
[ -z "$unexpected" ] || e2e_fail "written${with:+ with the $with}: $(tr '\n' ' ' <<<"$unexpected")"
echo "nothing written but what is allowed: ok"
