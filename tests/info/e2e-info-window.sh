#!/usr/bin/env bash
# End to end under Xvfb: the information window opened from the alarm window's logo stands at its
# place; with a clip of exactly 1069056 bytes beside the binary the player's rectangle shows
# changing video frames, without it the logo. Screenshots of all five pages go to the artifacts.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
artifacts=${HARNWICK_ARTIFACTS:?}/info
mkdir -p "$artifacts"
work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  pulseaudio --kill 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 90 199); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
pulseaudio -D --exit-idle-time=-1 --system=false --disable-shm=true -n \
  --load="module-native-protocol-unix" --load="module-null-sink sink_name=test_sink"
unset QT_QPA_PLATFORM

# Waits for a visible window of that exact name and prints its id.
window_named() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window named '$1'" >&2
  return 1
}

# Screen position and size of a window's client area: "x y width height".
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# The player's (and the logo's) rectangle on the screen: 4725, 2940 twips in the tab control,
# which stands at 90, 960 twips in the window.
crop_logo_area() {
  import -window root -crop "97x73+$((info_x + 6 + 315))+$((info_y + 64 + 196))" +repage "$1"
}

# Starts a copy of the program and its media module in its own folder and clicks the alarm
# window's logo. With "clip" a clip of exactly 1069056 bytes lies beside the copy.
open_info_window() {
  folder=$work/$1
  mkdir -p "$folder"
  cp "$HARNWICK_BIN" "$folder/harnwick-alarm"
  cp "$(dirname "$HARNWICK_BIN")/harnwick-media.so" "$folder/"
  if [ "$1" = clip ]; then "$here/make-clip.sh" "$folder/harnwick.avi" 2; fi
  "$folder/harnwick-alarm" >"$work/$1.log" 2>&1 &
  pids+=($!)
  alarm=$(window_named "Harnwick Alarm")
  read -r alarm_x alarm_y _ _ < <(client_geometry "$alarm")
  # The logo Picture1 (405 x 570 twips at 45, 1650 in Frame2 at 60, 90): its centre.
  xdotool mousemove $((alarm_x + 20)) $((alarm_y + 135)) click 1
  info=$(window_named " Program Informations")
  read -r info_x info_y info_w info_h < <(client_geometry "$info")
}

open_info_window clip
echo "information window at $info_x,$info_y size ${info_w}x$info_h"
[ "$info_x $info_y $info_w $info_h" = "150 50 436 364" ]

crop_logo_area "$work/frame1.png"
sleep 0.7
crop_logo_area "$work/frame2.png"
changed=$(compare -metric AE "$work/frame1.png" "$work/frame2.png" null: 2>&1 || true)
echo "video pixels changed in 0.7 s: $changed"
[ "$changed" -gt 100 ]

for page in 0 1 2 3 4; do
  xdotool mousemove $((info_x + 6 + 85 * page + 42)) $((info_y + 64 + 10)) click 1
  sleep 0.3
  import -window root -crop "436x364+$info_x+$info_y" +repage "$artifacts/info-page$page.png"
done

kill "${pids[-1]}"
open_info_window noclip
crop_logo_area "$artifacts/info-logo-without-clip.png"
differing=$(compare -metric AE "$artifacts/info-logo-without-clip.png" \
  "$HARNWICK_SOURCE/resources/pictures/info/logo.bmp" null: 2>&1 || true)
echo "logo pixels that differ from the built-in logo: $differing"
[ "$differing" -eq 0 ]
