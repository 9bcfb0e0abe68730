# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers for end-to-end tests: a private X server, the real binary, screenshots.
# Source it; call e2e_init first. Everything started here is stopped by the EXIT trap.
#   e2e_init NAME         private HOME/XDG dirs under $HARNWICK_BUILD/e2e/NAME, artifacts dir
#   e2e_start_x [wm]      Xvfb on a free display (exports DISPLAY); "openbox" also starts a WM
#   e2e_start_alarm [env...]  starts $HARNWICK_BIN (optionally under "env ..."), waits for its window
#   e2e_track PID...      ends those processes at exit, if they still run then
#   e2e_window_id TITLE   the visible window with that title
#   e2e_alarm_shown       a window "Harnwick Alarm" is mapped now
#   e2e_start_typing_target  another program's window (xev, "Typing Target") beside the alarm
#                         window, for the keyboard to be elsewhere; sets TYPING_TARGET (its id)
#   e2e_active_window     the window manager's active window, as 0x... (0x0 for none)
#   e2e_copy_program DIR  copies the binary and its media module into DIR, made if need be,
#                         and points $HARNWICK_BIN at the copy (clips beside it are its own)
#   e2e_open_info_window  clicks the alarm window's logo and waits for the information window
#                         (sets INFO_WIN and info_x info_y info_w info_h, its client area)
#   e2e_crop_player FILE  the information window's player (and logo) rectangle into FILE
#   e2e_expect_video      the player's rectangle changes (moving pictures) within 6 s
#   e2e_shot NAME         screenshot of the whole screen into $ARTIFACTS/NAME.png
#   e2e_pixel FILE X Y    "R G B" of a pixel of a screenshot
#   e2e_expect_flashing NAME  the alarm window's reminder turns red and black in successive
#                         screenshots ($ARTIFACTS/NAME_N.png)
#   e2e_expect_steady NAME  after Stop: the reminder keeps one colour for 2 s on end
#   e2e_flash_wait START_MS  sleeps until the next reading of a flashing label
#   e2e_wait_until SECONDS WHAT COMMAND...  runs COMMAND every 0.1 s until it succeeds; fails
#                         with WHAT after SECONDS
#   e2e_alarm_pixel X Y   "R G B" of a pixel of the alarm window ($ALARM_WIN) at client X Y, read
#                         from a fresh screenshot
#   e2e_close_alarm_window  starts openbox, closes the alarm window through it as a user would,
#                         and expects the program to end at once
#   e2e_label_is "R G B"  the alarm window's message label shows that colour now
#   e2e_label_shown       the message label is shown (red or black), not hidden as while armed
#   e2e_alarm_rect NAME   "X Y W H" of a control of the alarm window, in its client area
#   e2e_alarm_point NAME [DX DY]  client "X Y" of the control's centre, or of DX DY from its
#                         corner (Frame2 220 75: the frame's bare background)
#   e2e_alarm_inside NAME client "X Y" of the control's own pixel one in from its corner
#   e2e_alarm_screen_point NAME [DX DY]  that point on the screen, where the window is now
#   e2e_pointer_to_alarm NAME [DX DY]  moves the pointer there
#   e2e_click_alarm NAME [DX DY]  moves the pointer there and clicks
#   e2e_label_pixel FILE  "R G B" of the message label's own pixel in a screenshot
#   e2e_now_ms            the wall clock in milliseconds since the epoch
#   e2e_floor_div A B     A / B rounded down (bash rounds toward zero), for epoch values
#   e2e_fail MSG          prints and exits 1
#
# Screenshots are taken with import -silent: without it each rings the display's bell twice, which
# a test of the program's beep would hear.
# Checks that read the screen or the sink wait on what they watch, with a generous deadline: a
# machine busy with other work may hold up a repaint or a screenshot for seconds.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
# The design's numbers as the program states them: DESIGN_PERIOD_MS, DESIGN_FLASH_RED, ...
source "$HARNWICK_BUILD/tests/design_constants.sh"
E2E_PIDS=()

# What the cleanup ends, each as PID:START (its start time since boot). The suite goes through
# the machine's 32768 process numbers in under a minute: the number of a process that ended early
# may be another test's by the time of the cleanup (it once ended another test's X server).
e2e_track() {
  local pid
  for pid; do E2E_PIDS+=("$pid:$(e2e_start_time "$pid")"); done
}

e2e_start_time() { # PID: nothing once no process has that number
  local stat fields
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  # After the name in parentheses, which may hold spaces, the start time is the 20th field.
  read -ra fields <<<"${stat##*) }"
  echo "${fields[19]}"
}

e2e_cleanup() {
  local pid start i
  # The newest first: the program goes before its X server.
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_PIDS[i]%%:*} start=${E2E_PIDS[i]#*:}
    if [ -n "$start" ] && [ "$(e2e_start_time "$pid")" = "$start" ]; then
      # A process the test stopped (SIGSTOP) and left so by failing acts on the signal once it
      # runs again; else the wait below would wait for it to the test's time limit.
      kill "$pid" 2>/dev/null || true
      kill -CONT "$pid" 2>/dev/null || true
    fi
  done
  # A process that outlives its SIGTERM must not hold the test to its time limit: seen now and then
  # under load, Orca's speech server still ran after the cleanup, never signalled it seemed, and
  # the wait below waited 180 s. After 5 s what still runs of the test's own is named and killed.
  for ((i = 0; i < 50; i++)); do
    [ -n "$(jobs -pr)" ] || break
    sleep 0.1
  done
  for pid in $(jobs -pr); do
    echo "cleanup: $pid ($(ps -o comm= -p "$pid" 2>/dev/null)) still ran 5 s after the cleanup's SIGTERM: killed" >&2
    kill -KILL "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  # libfaketime keeps its clock in shared memory named after the process and removes it at a
  # normal exit only; left behind, it breaks a later process that gets the same number.
  for pid in "${E2E_PIDS[@]%%:*}"; do
    [ -e "/proc/$pid" ] || rm -f "/dev/shm/faketime_shm_$pid" "/dev/shm/sem.faketime_sem_$pid"
  done
}
trap e2e_cleanup EXIT

e2e_now_ms() { date +%s%3N; }

e2e_floor_div() { echo $((($1 - (($1 % $2) + $2) % $2) / $2)); }

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

e2e_init() {
  local name=$1
  E2E_DIR="$HARNWICK_BUILD/e2e/$name"
  ARTIFACTS="$HARNWICK_ARTIFACTS/$name"
  rm -rf "$E2E_DIR"
  mkdir -p "$E2E_DIR/home" "$E2E_DIR/runtime" "$E2E_DIR/cache" "$ARTIFACTS"
  chmod 700 "$E2E_DIR/runtime"
  export HOME="$E2E_DIR/home" XDG_RUNTIME_DIR="$E2E_DIR/runtime" XDG_CACHE_HOME="$E2E_DIR/cache"
  export NO_AT_BRIDGE=1
  unset QT_QPA_PLATFORM
}

e2e_start_x() {
  session_start_x "$E2E_DIR" || e2e_fail "Xvfb did not start"
  e2e_track "$SESSION_X_PID"
  if [ "${1:-}" = openbox ]; then
    openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
    e2e_track $!
    sleep 0.5
  fi
}

e2e_window_id() {
  local title=$1 id="" i
  for i in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

e2e_alarm_shown() { xdotool search --onlyvisible --name '^Harnwick Alarm$' >/dev/null 2>&1; }

e2e_start_alarm() {
  "$@" "$HARNWICK_BIN" >"$E2E_DIR/alarm.log" 2>&1 &
  ALARM_PID=$!
  e2e_track "$ALARM_PID"
  ALARM_WIN=$(e2e_window_id "Harnwick Alarm") || e2e_fail "no window 'Harnwick Alarm'"
  # Mapped is not yet painted: the message label is black from the first paint on.
  e2e_wait_until 20 "the alarm window was not painted" e2e_label_is "$DESIGN_FLASH_BLACK"
}

e2e_wait_until() {
  local seconds=$1 what=$2 deadline
  shift 2
  deadline=$(($(e2e_now_ms) + seconds * 1000))
  until "$@"; do
    (($(e2e_now_ms) < deadline)) || e2e_fail "$what (waited $seconds s)"
    sleep 0.1
  done
}

e2e_alarm_pixel() {
  # The client area's corner from the window itself: a window manager moves it off its designed
  # place (180, 110) by its frame.
  local x y _
  read -r x y _ _ < <(e2e_geometry "$ALARM_WIN")
  import -silent -window root -crop "1x1+$((x + $1))+$((y + $2))" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | tail -n 1
}

# The alarm window's controls as designed: container, then left top width height in twips (15
# to the pixel) inside it. Frame2 and Frame1 stand in the window's client area.
declare -A E2E_ALARM_CONTROLS=(
  [Frame2]="window 60 90 3465 2265"
  [Frame1]="window 3585 90 2235 2265"
  [Label7]="window 1695 2460 2475 285"    # the message label: prompt, then the flashing reminder
  [Label8]="window 5490 2505 330 195"     # "Hide"
  [Label6]="window 30 2475 135 240"       # the countdown, Label6(2)
  [Picture1]="Frame2 45 1650 405 570"     # the logo: opens the information window
  [OK]="Frame2 2175 1680 495 315"
  [Stopp]="Frame2 2700 1680 585 315"
  [Orr]="Frame2 300 930 480 285"
  [Label10]="Frame2 1155 1710 270 240"    # seconds since the alarm rang, white on blue
  [Label1]="Frame2 1515 990 1005 195"     # "Alarm Set at" caption
  [Label2_2]="Frame2 2610 255 225 195"    # the clock's seconds, Label2(2)
  [Image1]="Frame2 480 2025 2955 210"     # the banner, Image1(1)
  [Text2_0]="Frame2 1095 600 450 300"     # duration hours, minutes, seconds: Text2(0..2)
  [Text2_1]="Frame2 1800 600 450 300"
  [Text2_2]="Frame2 2505 600 450 300"
  [Text1_0]="Frame2 1095 1260 450 300"    # time of day hours, minutes, seconds: Text1(0..2)
  [Text1_1]="Frame2 1807 1260 450 300"
  [Text1_2]="Frame2 2520 1260 450 300"
  [Option1_0]="Frame1 105 240 2055 255"   # the first sound, Option1(0)
  [Option1_7]="Frame1 105 1950 2055 255"  # the last, "No Sound Card?": the system beep
)

e2e_alarm_rect() {
  local container left top width height cx=0 cy=0
  read -r container left top width height <<<"${E2E_ALARM_CONTROLS[$1]:?no control $1}"
  [ "$container" = window ] || read -r cx cy _ _ < <(e2e_alarm_rect "$container")
  echo "$((cx + left / 15)) $((cy + top / 15)) $((width / 15)) $((height / 15))"
}

e2e_alarm_point() {
  local x y w h
  read -r x y w h < <(e2e_alarm_rect "$1")
  if (($# == 3)); then echo "$((x + $2)) $((y + $3))"; else echo "$((x + w / 2)) $((y + h / 2))"; fi
}

e2e_alarm_inside() {
  local x y
  read -r x y _ _ < <(e2e_alarm_rect "$1")
  echo "$((x + 1)) $((y + 1))"
}

# The point as the window stands now: a window manager moves its client area.
e2e_alarm_screen_point() {
  local wx wy x y
  read -r wx wy _ _ < <(e2e_geometry "$ALARM_WIN")
  read -r x y < <(e2e_alarm_point "$@")
  echo "$((wx + x)) $((wy + y))"
}

e2e_pointer_to_alarm() { xdotool mousemove $(e2e_alarm_screen_point "$@"); }

e2e_click_alarm() { e2e_pointer_to_alarm "$@" && xdotool click 1; }

# The message label's own pixel, in a screenshot of the screen ($ALARM_WIN where it stands).
e2e_label_pixel() {
  local wx wy x y
  read -r wx wy _ _ < <(e2e_geometry "$ALARM_WIN")
  read -r x y < <(e2e_alarm_inside Label7)
  e2e_pixel "$1" $((wx + x)) $((wy + y))
}

e2e_label_is() { [ "$(e2e_alarm_pixel $(e2e_alarm_inside Label7))" = "$1" ]; }

e2e_label_shown() {
  case $(e2e_alarm_pixel $(e2e_alarm_inside Label7)) in "$DESIGN_FLASH_RED" | "$DESIGN_FLASH_BLACK") return 0 ;; esac
  return 1
}

e2e_shot() {
  import -silent -window root "$ARTIFACTS/$1.png"
}

# One control of the alarm window as the screen shows it, into a file: e2e_control_shot Label2_2 FILE.
e2e_control_shot() {
  local wx wy x y w h
  read -r wx wy _ _ < <(e2e_geometry "$ALARM_WIN")
  read -r x y w h < <(e2e_alarm_rect "$1")
  import -window root -crop "${w}x$h+$((wx + x))+$((wy + y))" +repage "$2"
}
# How many pixels two pictures of the same size differ in.
e2e_pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }

e2e_pixel() {
  convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)] %[fx:int(255*u.p{$2,$3}.g)] %[fx:int(255*u.p{$2,$3}.b)]" info:
}

# Client area of a window as "X Y W H" (absolute), read from xwininfo.
e2e_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# Readings of a flashing label fall on a grid of 382 ms from START_MS (about 1 s / 2.618, the
# golden section): grid points never come back to the same moment of the flashing's one-second
# cycle, so readings cannot keep in step with it, however long a screenshot takes.
e2e_flash_wait() {
  local now
  now=$(e2e_now_ms)
  sleep "0.$(printf '%03d' $((382 - (now - $1) % 382)))"
}

# At least eight readings, and more until both colours are seen, for up to 20 s in all: a
# machine busy with other tests can hold up a repaint, or a screenshot, for a second or two.
e2e_expect_flashing() {
  local colours="" i=0 start
  start=$(e2e_now_ms)
  while ((i < 8)) || { [[ $colours != *"$DESIGN_FLASH_RED"* || $colours != *"$DESIGN_FLASH_BLACK"* ]] && (($(e2e_now_ms) < start + 20000)); }; do
    e2e_shot "$1_$((++i))"
    colours+="$(e2e_label_pixel "$ARTIFACTS/$1_$i.png");"
    e2e_flash_wait "$start"
  done
  echo "flash colours in $(($(e2e_now_ms) - start)) ms: $colours"
  [[ $colours == *"$DESIGN_FLASH_RED"* ]] || e2e_fail "never red"
  [[ $colours == *"$DESIGN_FLASH_BLACK"* ]] || e2e_fail "never black"
}

# Stop is handled when the program gets to it: the label must then keep one colour for 2 s on
# end, within 10 s. A label still flashing never does.
e2e_expect_steady() {
  local colour last="" since start i=0
  start=$(e2e_now_ms)
  since=$start
  while :; do
    e2e_shot "$1_$((++i))"
    colour=$(e2e_label_pixel "$ARTIFACTS/$1_$i.png")
    [ "$colour" = "$last" ] || { last=$colour; since=$(e2e_now_ms); }
    (($(e2e_now_ms) - since >= 2000)) && break
    (($(e2e_now_ms) < start + 10000)) || e2e_fail "$1: the label still changed colour 10 s after Stop"
    sleep 0.2
  done
  [ "$last" = "$DESIGN_FLASH_RED" ] || [ "$last" = "$DESIGN_FLASH_BLACK" ] || e2e_fail "$1: label $last after Stop, not red or black"
  echo "$1: the label kept $last from $((since - start)) ms after Stop on"
}

e2e_close_alarm_window() {
  local close_ms
  openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
  e2e_track $!
  # openbox takes the window over (reparents it) before it can close it.
  e2e_wait_until 10 "the window manager did not take the window" eval 'wmctrl -l 2>/dev/null | grep -q "Harnwick Alarm"'
  close_ms=$(e2e_now_ms)
  wmctrl -c "Harnwick Alarm"
  for _ in $(seq 1 50); do kill -0 "$ALARM_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$ALARM_PID" 2>/dev/null && e2e_fail "program still running 5 s after its window closed"
  echo "program ended $(($(e2e_now_ms) - close_ms)) ms after the close"
}

e2e_start_typing_target() {
  xev -name "Typing Target" -geometry 360x240+600+420 >"$E2E_DIR/xev.log" 2>&1 &
  e2e_track $!
  TYPING_TARGET=$(e2e_window_id "Typing Target") || e2e_fail "no xev window"
}

e2e_active_window() { printf '0x%x' "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')"; }

e2e_copy_program() {
  mkdir -p "$1"
  cp "$HARNWICK_BIN" "$1/harnwick-alarm"
  cp "$(dirname "$HARNWICK_BIN")/harnwick-media.so" "$1/"
  HARNWICK_BIN=$1/harnwick-alarm
}

e2e_open_info_window() {
  # The pointer on the logo, as a user opens it.
  e2e_click_alarm Picture1
  INFO_WIN=$(e2e_window_id " Program Informations") || e2e_fail "no information window"
  read -r info_x info_y info_w info_h < <(e2e_geometry "$INFO_WIN")
}

# 4725, 2940 twips in the tab control, which stands at 90, 960 twips in the window.
e2e_crop_player() {
  import -silent -window root -crop "97x73+$((info_x + 6 + 315))+$((info_y + 64 + 196))" +repage "$1"
}

e2e_expect_video() {
  local changed=0 i
  e2e_crop_player "$E2E_DIR/frame1.png"
  for i in $(seq 1 20); do
    sleep 0.3
    e2e_crop_player "$E2E_DIR/frame2.png"
    changed=$(compare -metric AE "$E2E_DIR/frame1.png" "$E2E_DIR/frame2.png" null: 2>&1 || true)
    [ "$changed" -gt 100 ] && break
  done
  echo "video pixels changed: $changed (after $((i * 300)) ms)"
  [ "$changed" -gt 100 ] || e2e_fail "no video in the player's rectangle"
}
