#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary while the system's time zone changes under an armed alarm: TZ unset, and
# /etc/localtime replaced by an atomic rename in a private mount namespace with an overlay of
# /etc, so that the machine's own zone never changes. The window is read as a screen reader reads
# it (the clock, the caption, the counts), and the wall clock runs under faketime, so that the
# test can set it back while elapsed time runs on (DONT_FAKE_MONOTONIC=1).
#   1. A time of day armed in Berlin for 20 s on, the zone then changed to New York: the clock
#      shows New York's time, the caption stays, the count grows by 6 hours, and the alarm does
#      not ring at the moment it would have in Berlin.
#   2. Armed in Berlin for New York's time 25 s on (18 hours ahead in Berlin), the zone then
#      changed to New York: it rings when the clock there shows it.
#   3. A duration of 40 s armed in New York: the caption follows the zone changed to Berlin and
#      the clock set back an hour, and the alarm rings after its 40 s. While it rings the clock is
#      set back an hour and forward a day: the seconds since ringing count on.
if [ -z "${ZONE_NAMESPACE:-}" ]; then
  exec unshare --mount --propagation private env ZONE_NAMESPACE=1 bash "$0"
fi
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
source "$HARNWICK_SOURCE/tests/e2e/atspi.sh"
e2e_init zone_change
mkdir -p "$E2E_DIR/etc-upper" "$E2E_DIR/etc-work"
mount -t overlay overlay -o "lowerdir=/etc,upperdir=$E2E_DIR/etc-upper,workdir=$E2E_DIR/etc-work" /etc \
  || e2e_fail "cannot lay an overlay over /etc"
set_zone() {
  zone=$1
  ln -sfn "/usr/share/zoneinfo/$zone" /etc/localtime.next
  mv -T /etc/localtime.next /etc/localtime
  echo "zone now $zone"
}
set_zone Europe/Berlin
unset TZ

source "$HARNWICK_SOURCE/tests/reliability/fake_clock.sh"
fake_s() { e2e_floor_div "$(fake_ms)" 1000; }
# The time of day at a fake second in a zone, and the caption that shows it.
time_in() { TZ=$1 date -d "@$2" +%T; }
caption_for() { TZ=$1 date -d "@$2" '+Alarm Set at: %H : %M : %S'; }

e2e_start_x
atspi_start
e2e_start_alarm env "${FAKE_CLOCK_ENV[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
alarm() { ATSPI_WINDOW="Harnwick Alarm" tree "$@"; }

# One reading of the window into $ARTIFACTS/NAME.txt; then what a label of it says after a lead.
read_window() { alarm details >"$ARTIFACTS/$1.txt"; }
said() { grep -oP "^label\|\Q$2\E\K[^|]*" "$ARTIFACTS/$1.txt" | head -n1; }
seconds_of() { local h m s; IFS=: read -r h m s <<<"$1"; echo $((10#$h * 3600 + 10#$m * 60 + 10#$s)); }
# The clock shows the zone's time (within 2 s of the reading).
clock_in_zone() {
  read_window clock || return 1
  local shown want diff
  shown=$(seconds_of "$(said clock "Time now ")") || return 1
  want=$(seconds_of "$(time_in "$zone" "$(fake_s)")")
  diff=$((((want - shown) % 86400 + 86400) % 86400))
  ((diff <= 2))
}
wait_for_clock() { e2e_wait_until 10 "the clock does not show the time in $zone" clock_in_zone; }
# A count read now lies between two bounds.
count_between() { # what lead low high
  read_window count || return 1
  local n
  n=$(said count "$2")
  [ -n "$n" ] && ((n >= $3 && n <= $4))
}
# The count comes to lie between two bounds within 5 s: until the first tick after arming it
# shows the last count of the alarm before.
wait_count() { # low high when
  local deadline=$(($(e2e_now_ms) + 5000))
  until count_between count "Seconds left " "$1" "$2"; do
    (($(e2e_now_ms) < deadline)) || e2e_fail "$3: count $(said count "Seconds left "), not $1 to $2"
    sleep 0.2
  done
}
ringing() { e2e_label_shown; }
arm_time_of_day() { # HH:MM:SS
  local h m s
  IFS=: read -r h m s <<<"$1"
  alarm type text "Set Time hours" "$((10#$h))"
  alarm type text "Set Time minutes" "$((10#$m))"
  alarm type text "Set Time seconds" "$((10#$s))"
  alarm press OK
  armed_s=$(fake_s)
  e2e_wait_until 10 "not armed" eval '! ringing'
}
stop_alarm() {
  alarm press Stop
  atspi_wait_for alarm details "stopped_$((++stops))" 'push button\|OK\|[^|]*\|showing,enabled\|.*' "Stop did not enable OK"
}
stops=0

# ---- 1. The zone changes after arming: the Berlin moment passes in silence ----
alarm press OR
wait_for_clock
base=$(fake_s)
t1=$(time_in Europe/Berlin $((base + 20)))
arm_time_of_day "$t1"
due_berlin=$((base + 20))
echo "armed $t1 in Berlin at $(time_in Europe/Berlin "$armed_s")"
set_zone America/New_York
wait_for_clock
read_window after_zone_change
echo "after the change: $(said after_zone_change "Time now "), $(said after_zone_change "Alarm Set at: ") (caption), count $(said after_zone_change "Seconds left ")"
grep -qF "label|Alarm Set at: ${t1//:/ : }|" "$ARTIFACTS/after_zone_change.txt" || e2e_fail "the caption did not keep $t1"
left=$((due_berlin - $(fake_s) + 21600))
wait_count $((left - 3)) $((left + 3)) "after the change to New York"
while (($(fake_s) < due_berlin + 3)); do
  ringing && e2e_fail "rang at the Berlin moment, $(time_in America/New_York "$(fake_s)") in New York"
  sleep 0.3
done
echo "silent past the Berlin moment"
stop_alarm

# ---- 2. Armed for New York's time while in Berlin: rings when New York's clock shows it ----
set_zone Europe/Berlin
wait_for_clock
base=$(fake_s)
t2=$(time_in America/New_York $((base + 25)))
arm_time_of_day "$t2"
due_ms=$(((base + 25) * 1000))
wait_count $((64800 + 15)) $((64800 + 26)) "armed in Berlin"
set_zone America/New_York
wait_for_clock
wait_count 1 25 "after the change to New York"
while (($(fake_ms) < due_ms - 250)); do
  ringing && (($(fake_ms) < due_ms)) && e2e_fail "rang before $t2 in New York, at $(time_in America/New_York "$(fake_s)")"
  sleep 0.25
done
e2e_wait_until 4 "did not ring at $t2 in New York" ringing
rang_ms=$(fake_ms)
echo "armed for $t2 (New York) in Berlin; rang by $((rang_ms - due_ms)) ms after the clock showed it"
e2e_shot rang_in_new_york
stop_alarm

# ---- 3. A duration: the caption follows the clock, the ringing comes after its seconds ----
alarm press OR
alarm type text "Duration seconds" 40
pressed_from=$(fake_s)
alarm press OK
e2e_wait_until 10 "duration not armed" eval '! ringing'
caption_is() { read_window caption && grep -qF "label|$1|" "$ARTIFACTS/caption.txt"; }
# The second of the press, which the caption tells: the wall clock is not moved yet. The press is
# queued, and the program handles it when it gets to it: any second from the call to the caption
# read counts, the read's own second included.
armed_at_press_second() {
  local s
  read_window caption || return 1
  pressed_by=$(fake_s)
  for ((s = pressed_from; s <= pressed_by; s++)); do
    grep -qF "label|$(caption_for "$zone" $((s + 40)))|" "$ARTIFACTS/caption.txt" && armed_s=$s && return 0
  done
  return 1
}
armed_s=""
e2e_wait_until 5 "no caption of the press, at $pressed_from or a second after it until read" armed_at_press_second
echo "duration pressed at $pressed_from, caption of $armed_s, read by $pressed_by"
armed_real=$armed_s
set_zone Europe/Berlin
e2e_wait_until 5 "caption did not follow the zone" caption_is "$(caption_for Europe/Berlin $((armed_s + 40)))"
set_offset -3600
e2e_wait_until 5 "caption did not follow the clock set back" caption_is "$(caption_for Europe/Berlin $((armed_s + 40 - 3600)))"
echo "caption: $(grep -o 'Alarm Set at: [0-9 :]*' "$ARTIFACTS/caption.txt")"
due_real_ms=$(((armed_real + 40) * 1000))
while (($(e2e_now_ms) < due_real_ms - 250)); do
  ringing && (($(e2e_now_ms) < due_real_ms)) && e2e_fail "the duration rang early"
  sleep 0.25
done
e2e_wait_until 4 "the duration did not ring after its 40 s" ringing
echo "duration rang $(($(e2e_now_ms) - due_real_ms)) ms after its 40 s of elapsed time"
atspi_wait_for alarm details rang 'label\|Seconds since the alarm rang [2-9]\|\|showing,enabled\|' "not counting"
before=$(said rang "Seconds since the alarm rang ")
set_offset -7200
sleep 3
read_window set_back
after_back=$(said set_back "Seconds since the alarm rang ")
set_offset $((86400 - 7200))
sleep 2
read_window forward
after_forward=$(said forward "Seconds since the alarm rang ")
echo "seconds since ringing: $before, then $after_back after the clock went back an hour, $after_forward after a day forward"
((after_back >= before + 2 && after_back <= before + 8)) || e2e_fail "seconds since ringing $after_back after $before"
((after_forward >= after_back + 1 && after_forward <= after_back + 6)) || e2e_fail "seconds since ringing $after_forward after $after_back"
stop_alarm
kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "the program ended"
echo "zone change: ok"
