#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary rings while its sound server stops reading (SIGSTOP) for HUNG_SECONDS (120 by
# default): its memory stays flat after a warm-up, and at the end of the stop the clock still
# ticks and the reminder still flashes; once the server goes on (SIGCONT) the sound comes back
# within a tick or so and the memory is where it was. Hung once more, Stop still stops the flashing and closing the window ends the
# program at once.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
source "$HARNWICK_SOURCE/tests/e2e/pulse.sh"
e2e_init hung_sound_server
hung_seconds=${HUNG_SECONDS:-120}
warmup_seconds=10
allowed_growth_kb=256
# After SIGCONT the sink renders all the time it missed in one go: on a realtime thread that
# outlasted its CPU limit after a stop of 10 minutes, and the kernel killed the server.
PULSE_OPTIONS=--realtime=false pulse_start || e2e_fail "no sound server"
server_pid=$(cat "$PULSE_DIR/runtime/pulse/pid")
# A stopped server would keep its SIGTERM pending: let it go on before it is stopped for good.
trap 'kill -CONT "$server_pid" 2>/dev/null; pulse_stop; e2e_cleanup' EXIT
e2e_start_x

recorded_ms() { echo $(($(stat -c %s "$1") * 1000 / (PULSE_RATE * PULSE_CHANNELS * 2))); }
# The program's own memory (its private pages) apart from the sound server's shared pool: the
# pages of that pool which the writing after a SIGCONT touches stay resident, as many as the
# stream's buffer takes in the pool's blocks at once (measured: 228-304 kB), and no more.
rss_kb() { awk '/^RssAnon:/ {print $2}' "/proc/$ALARM_PID/status"; }
pool_kb() { awk '/^RssShmem:/ {print $2}' "/proc/$ALARM_PID/status"; }
allowed_pool_growth_kb=1024

# The clock's seconds label changes within a generous deadline.
expect_clock_ticking() {
  local start changed=0 i=0 crop wx wy x y w h
  read -r wx wy _ _ < <(e2e_geometry "$ALARM_WIN")
  read -r x y w h < <(e2e_alarm_rect Label2_2)
  crop="${w}x$h+$((wx + x))+$((wy + y))"
  import -window root -crop "$crop" +repage "$E2E_DIR/clock_0.png"
  start=$(e2e_now_ms)
  while ((changed == 0)) && (($(e2e_now_ms) < start + 10000)); do
    sleep 0.2
    import -window root -crop "$crop" +repage "$E2E_DIR/clock_$((++i)).png"
    changed=$(compare -metric AE "$E2E_DIR/clock_0.png" "$E2E_DIR/clock_$i.png" null: 2>&1 | cut -d' ' -f1 || true)
  done
  ((changed > 0)) || e2e_fail "$1: the clock stood still for 10 s"
  echo "$1: the clock moved on after $(($(e2e_now_ms) - start)) ms"
}

# Records for a while and expects the sound every half second once the sink is live again. After
# SIGCONT the sink renders the time it missed as fast as it can, and the recording receives what
# is left of that faster than the clock (measured: 87 s of it after a stop of 10 minutes, over a
# second or two on a busy machine). The recorded length runs ahead of the wall clock by a growing
# lead while it catches up and by a steady one once live: the live part begins where the lead
# comes within 60 ms of the steady one.
expect_sound_back() {
  pulse_settle || e2e_fail "the sink did not settle after SIGCONT"
  local file=$E2E_DIR/after.raw
  pulse_record_start "$file" || e2e_fail "no recording"
  local record_ms now leads=() lead recorded wall steady live_ms="" start len gaps=() previous=""
  record_ms=$(e2e_now_ms)
  while (((now = $(e2e_now_ms)) < record_ms + 6000)); do
    leads+=("$(recorded_ms "$file") $((now - record_ms))")
    sleep 0.1
  done
  pulse_record_stop
  steady=$(printf '%s\n' "${leads[@]}" | awk '{ lead = $1 - $2; if (NR == 1 || lead > max) max = lead } END { print max }')
  for lead in "${leads[@]}"; do
    read -r recorded wall <<<"$lead"
    if ((recorded - wall >= steady - 60)); then live_ms=$recorded; break; fi
  done
  mapfile -t bursts < <(pulse_bursts "$file" 60 | awk -v live="$live_ms" '$1 >= live { print $1 - live, $2 }')
  echo "after SIGCONT: recording from $((record_ms - cont_ms)) ms on, live after $live_ms ms of catching up"
  ((${#bursts[@]} >= 4)) || e2e_fail "after SIGCONT: ${#bursts[@]} live sounds"
  read -r start len <<<"${bursts[0]}"
  echo "after SIGCONT: first live sound $start ms into the live recording"
  ((start < 700)) || e2e_fail "after SIGCONT: no sound for $start ms"
  for b in "${bursts[@]}"; do
    read -r start len <<<"$b"
    [ -n "$previous" ] && gaps+=($((start - previous)))
    previous=$start
  done
  echo "after SIGCONT: sounds ${gaps[*]} ms apart"
  # A start held while the server did not answer plays as soon as it answers, whatever the
  # phase of the half-second ticks: the next tick's sound may follow it sooner than a period.
  ((gaps[0] <= DESIGN_PERIOD_MS + 100)) || e2e_fail "after SIGCONT: sounds ${gaps[0]} ms apart"
  for gap in "${gaps[@]:1}"; do
    ((gap >= DESIGN_PERIOD_MS - 100 && gap <= DESIGN_PERIOD_MS + 100)) || e2e_fail "after SIGCONT: sounds $gap ms apart"
  done
}

# AddressSanitizer holds freed memory back in a quarantine of 256 MB, which grows by itself, and
# without it its allocator still drifts by a few hundred kB (measured: 270 kB in 45 s).
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=0"
  allowed_growth_kb=1024
fi
e2e_start_alarm
e2e_click_alarm OK # with the start-up duration of 10 s
e2e_wait_until 30 "the alarm did not ring" e2e_label_is "$DESIGN_FLASH_RED"
sleep 2
echo "ringing at $(rss_kb) kB of private memory"

kill -STOP "$server_pid"
stop_ms=$(e2e_now_ms)
echo "sound server stopped"
sleep "$warmup_seconds"
base_kb=$(rss_kb)
base_pool_kb=$(pool_kb)
peak_kb=$base_kb
samples=""
while (($(e2e_now_ms) < stop_ms + hung_seconds * 1000)); do
  sleep 5
  kb=$(rss_kb)
  ((kb > peak_kb)) && peak_kb=$kb
  samples+=" $((($(e2e_now_ms) - stop_ms) / 1000))s:$kb"
done
echo "private memory (kB) with the server stopped: warm-up ${warmup_seconds}s:$base_kb$samples"
expect_clock_ticking "server stopped"
e2e_expect_flashing hung
((peak_kb - base_kb <= allowed_growth_kb)) || e2e_fail "memory grew by $((peak_kb - base_kb)) kB with the server stopped"

kill -CONT "$server_pid"
cont_ms=$(e2e_now_ms)
expect_sound_back
after_kb=$(rss_kb)
after_pool_kb=$(pool_kb)
echo "after SIGCONT: private memory $after_kb kB, the sound server's pool $((after_pool_kb - base_pool_kb)) kB more"
((after_kb - base_kb <= allowed_growth_kb)) || e2e_fail "memory after SIGCONT $((after_kb - base_kb)) kB above the warm-up's"
((after_pool_kb - base_pool_kb <= allowed_pool_growth_kb)) ||
  e2e_fail "the sound server's pool after SIGCONT $((after_pool_kb - base_pool_kb)) kB above the warm-up's"

# Hung again: Stop and closing the window still answer at once.
kill -STOP "$server_pid"
sleep 1
e2e_click_alarm Stopp
e2e_expect_steady stopped
expect_clock_ticking "stopped, server stopped"

e2e_close_alarm_window
echo "hung sound server: ok"
