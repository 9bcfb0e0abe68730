#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary with an intro clip it cannot play, or on a machine that cannot play video.
# CLIP_FAULT picks the trouble:
#   not-a-video       random bytes (a fixed seed) of exactly the clip's length
#   no-gstreamer      no GStreamer plugins at all
#   no-sound-plugins  GStreamer's core and base plugins only: no sound output for the player
#   no-video-plugins  GStreamer with its sound output but nothing that reads or decodes the clip
#   unreadable        a clip of the right length that the program may not read
#   removed           the clip deleted while it plays
#   no-sound-server   a good clip, but no sound server to play its sound or the alarm's
#   corrupt-index     a good clip with 64 random bytes (a fixed seed) over its index from its
#                     first entry's offset on: it ends as soon as it starts, again and again
# In each case an alarm is armed, the information window opened from the logo without a hang or a
# dialog, its player's rectangle shows what it should (black: the empty player that refused the
# clip; the clip itself when it was removed after it started or when only the sound is missing),
# and at the alarm second the window comes forward, the reminder flashes and the alarm sound is
# heard (where there is a sound server). The clip that only ends is given up: after Stop the
# program is idle, and its memory stays flat, for a minute.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
source "$HARNWICK_SOURCE/tests/e2e/pulse.sh"
fault=${CLIP_FAULT:?see above}
e2e_init "clip_$fault"
if [ "$fault" = no-sound-server ]; then
  pulse_isolate
else
  pulse_start || e2e_fail "no sound server"
fi
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x

clip_length=1069056
# The idle program ticks its clock twice a second; the spinning player took 80 % of a core.
max_idle_cpu_percent=5
allowed_growth_kb=1024
# AddressSanitizer's quarantine of freed memory grows by itself.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=0"
gst_plugins=/usr/lib/x86_64-linux-gnu/gstreamer-1.0
program=$E2E_DIR/program
e2e_copy_program "$program"
clip=$program/harnwick.avi
case $fault in
  # Fresh bytes each run passed GStreamer's type finding as H.263 video about once in 300.
  not-a-video)
    python3 -c 'import random, sys; sys.stdout.buffer.write(random.Random(7).randbytes(int(sys.argv[1])))' \
      $clip_length >"$clip" ;;
  *) "$HARNWICK_SOURCE/tests/info/make_clip.sh" "$clip" 2 ;;
esac
if [ "$fault" = corrupt-index ]; then
  python3 - "$clip" <<'PY'
import random, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
entries = data.index(b"idx1") + 8
# Each entry: chunk id, flags, offset, size. The first keeps its id, so it is read.
noise = random.Random(26)
data[entries + 8 : entries + 72] = bytes(noise.randrange(256) for _ in range(64))
open(path, "wb").write(data)
PY
fi

# GStreamer reads its plugins from a folder of our choosing, into a registry of its own.
launcher=(env GST_REGISTRY="$E2E_DIR/gst-registry.bin")
plugins_from_packages() { # package...: a folder with those packages' plugins only
  mkdir -p "$E2E_DIR/plugins"
  (($#)) && dpkg -L "$@" | grep "^$gst_plugins/[^/]*\.so$" | xargs -r ln -s -t "$E2E_DIR/plugins"
  launcher+=(GST_PLUGIN_SYSTEM_PATH="$E2E_DIR/plugins" GST_PLUGIN_PATH="$E2E_DIR/plugins")
}
case $fault in
  no-gstreamer) plugins_from_packages ;;
  no-sound-plugins | no-video-plugins)
    plugins_from_packages libgstreamer1.0-0 gstreamer1.0-plugins-base
    [ -e "$E2E_DIR/plugins/libgstplayback.so" ] || e2e_fail "GStreamer's base plugins are missing"
    [ ! -e "$E2E_DIR/plugins/libgstavi.so" ] || e2e_fail "the AVI reader is among the base plugins"
    if [ "$fault" = no-video-plugins ]; then
      ln -s -t "$E2E_DIR/plugins" "$gst_plugins/libgstautodetect.so" "$gst_plugins/libgstpulseaudio.so"
    fi ;;
  unreadable)
    chmod 000 "$clip"
    # Root reads any file: without that privilege the program is refused as any other user is.
    if [ "$(id -u)" = 0 ]; then launcher+=(setpriv --bounding-set -dac_override,-dac_read_search); fi ;;
esac
if [ "$fault" = unreadable ] && "${launcher[@]}" head -c 1 "$clip" >/dev/null 2>&1; then
  e2e_fail "the clip can still be read"
fi

e2e_start_alarm "${launcher[@]}"
[ "$fault" = no-sound-server ] || pulse_record_start "$E2E_DIR/sound.raw"
record_ms=$(e2e_now_ms)
# OK with the start-up duration 0 : 0 : 10.
ok_ms=$(e2e_now_ms)
e2e_click_alarm OK
due_ms=$((($(e2e_floor_div "$ok_ms" 1000) + 10) * 1000))

opened_ms=$(e2e_now_ms)
e2e_open_info_window
echo "information window shown $(($(e2e_now_ms) - opened_ms)) ms after the click on the logo"
sleep 2
e2e_shot info_window
# A dialog would be a third top-level window; the video area is a window inside another.
top_level=()
for w in $(xdotool search --onlyvisible --pid "$ALARM_PID" 2>/dev/null); do
  xwininfo -id "$w" -tree | grep -q '^ *Parent window id: .*(the root window)' && top_level+=("$(xdotool getwindowname "$w")")
done
printf 'window shown: "%s"\n' "${top_level[@]}"
[ "${#top_level[@]}" -eq 2 ] || e2e_fail "${#top_level[@]} windows shown, not the alarm and the information window"

if [ "$fault" = removed ]; then
  e2e_expect_video
  rm "$clip"
  echo "clip removed"
  sleep 3 # beyond the end of the 2 s clip: the player has rewound it since
  e2e_expect_video
elif [ "$fault" = no-sound-server ]; then
  e2e_expect_video
else
  player_black() {
    e2e_crop_player "$E2E_DIR/player.png"
    player=$(convert "$E2E_DIR/player.png" -format '%k colours, mean %[fx:int(255*mean)]' info:)
    [ "$player" = "1 colours, mean 0" ]
  }
  e2e_wait_until 10 "the player's rectangle is not the empty (black) player" player_black
  echo "player's rectangle: $player"
fi

# The alarm rings as if nothing had happened: the window comes back above the information
# window, the reminder flashes and the sound comes every half second.
wait_ms=$((due_ms + 700 - $(e2e_now_ms)))
((wait_ms > 0)) && sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
e2e_expect_flashing ringing
pulse_record_stop
kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "the program ended"

if [ "$fault" = removed ]; then
  echo "the clip's own tone plays on the same sink: the alarm's bursts are not told apart"
elif [ "$fault" = no-sound-server ]; then
  echo "no sound server: nothing to listen to"
else
  mapfile -t bursts < <(pulse_bursts "$E2E_DIR/sound.raw" 60)
  ringing=0
  for b in "${bursts[@]}"; do
    start=$((record_ms + ${b%% *}))
    ((start >= due_ms - 100)) && ringing=$((ringing + 1))
    ((start < due_ms - 100)) && e2e_fail "sound at $((start - due_ms)) ms before the alarm second"
  done
  echo "alarm bursts heard: $ringing"
  ((ringing >= 3)) || e2e_fail "the alarm sound was not heard every half second"
fi
if [ "$fault" = corrupt-index ]; then
  e2e_click_alarm Stopp
  e2e_expect_steady stopped
  cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$ALARM_PID/stat"; }
  rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$ALARM_PID/status"; }
  ticks_before=$(cpu_ticks)
  rss_before=$(rss_kb)
  sleep 60
  cpu_percent=$((($(cpu_ticks) - ticks_before) * 100 / ($(getconf CLK_TCK) * 60)))
  rss_after=$(rss_kb)
  echo "a minute after Stop: CPU $cpu_percent % of a core, VmRSS $rss_before -> $rss_after kB"
  ((cpu_percent <= max_idle_cpu_percent)) || e2e_fail "the program was not idle: $cpu_percent % of a core"
  ((rss_after - rss_before <= allowed_growth_kb)) || e2e_fail "memory grew by $((rss_after - rss_before)) kB in a minute"
  e2e_crop_player "$E2E_DIR/player.png"
  [ "$(convert "$E2E_DIR/player.png" -format '%k colours, mean %[fx:int(255*mean)]' info:)" = "1 colours, mean 0" ] ||
    e2e_fail "the player's rectangle is not the empty player a minute on"
fi
if grep -q "GStreamer-CRITICAL" "$E2E_DIR/alarm.log"; then
  e2e_fail "GStreamer complained: $(head -n 3 "$E2E_DIR/alarm.log")"
fi
echo "clip fault '$fault': ok"
