#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary under an address-space limit (ulimit -v). Too little to start: one line and a
# non-zero exit, no crash. Enough to start: the armed alarm rings at its second (the reminder
# flashes) with its sound, from the least limit it starts under, and Stop stops it. Under 320 MiB
# and less the sound server's client could not map its usual pool of 64 MiB, and the alarm rang
# silent; a small private pool fits. What the client says goes to stderr: one line at most.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
source "$HARNWICK_SOURCE/tests/e2e/pulse.sh"
e2e_init memory_limit
pulse_start || e2e_fail "no sound server"
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x

# Refused, whether by the program or before it by the dynamic loader: ulimit's option (-v for
# the address space, -s for the stack) and the limit in KiB.
expect_refused() {
  local option=$1 kib=$2 rc=0 lines
  (ulimit "$option" "$kib" && ulimit -c 0 && exec timeout 20 "$HARNWICK_BIN") >"$E2E_DIR/refused.log" 2>&1 || rc=$?
  lines=$(wc -l <"$E2E_DIR/refused.log")
  echo "ulimit $option $kib: exit $rc, said: $(cat "$E2E_DIR/refused.log")"
  ((rc != 0 && rc < 124)) || e2e_fail "ulimit $option $kib: exit code $rc, not a refusal"
  ((lines == 1)) || e2e_fail "ulimit $option $kib: $lines lines of output, not one"
}

expect_rings() {
  local kib=$1 name=limit_$(($1 / 1024)) ok_ms due_ms record_ms heard=0 b said
  e2e_start_alarm sh -c "ulimit -v $kib && ulimit -c 0 && exec \"\$0\"" # keeps $ALARM_PID the program's
  pulse_record_start "$E2E_DIR/$name.raw" || e2e_fail "no recording"
  record_ms=$(e2e_now_ms)
  ok_ms=$(e2e_now_ms)
  e2e_click_alarm OK # with the start-up duration of 10 s
  due_ms=$((($(e2e_floor_div "$ok_ms" 1000) + 10) * 1000))
  e2e_wait_until 30 "$name: the alarm did not ring" e2e_label_is "$DESIGN_FLASH_RED"
  e2e_expect_flashing "$name"
  pulse_record_stop
  kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "$name: the program ended: $(tail -n 3 "$E2E_DIR/alarm.log")"
  for b in $(pulse_bursts "$E2E_DIR/$name.raw" 60 | cut -d' ' -f1); do
    ((record_ms + b >= due_ms - 100)) && heard=$((heard + 1))
  done
  said=$(grep -cv "XDG_RUNTIME_DIR" "$E2E_DIR/alarm.log" || true)
  echo "$name: rang, $heard sounds heard, $said lines on stderr"
  ((heard >= 3)) || e2e_fail "$name: the alarm sound was not heard"
  ((said <= 1)) || e2e_fail "$name: $said lines on stderr: $(head -n 5 "$E2E_DIR/alarm.log")"
  e2e_click_alarm Stopp
  e2e_expect_steady "$name"
  kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "$name: the program ended after Stop"
  kill "$ALARM_PID"
  wait "$ALARM_PID" 2>/dev/null || true
}

# Started again and again: a thread's malloc arena took the room of Qt's X event thread in about
# one start in three at 160 MiB, and the window never saw a click. Qt says when a thread cannot start.
expect_threads_start() {
  local kib=$1 starts=$2 i
  for ((i = 1; i <= starts; i++)); do
    e2e_start_alarm sh -c "ulimit -v $kib && ulimit -c 0 && exec \"\$0\""
    kill "$ALARM_PID"
    wait "$ALARM_PID" 2>/dev/null || true
    ! grep -q "Thread creation error" "$E2E_DIR/alarm.log" ||
      e2e_fail "$((kib / 1024)) MiB, start $i: $(grep "Thread creation error" "$E2E_DIR/alarm.log")"
  done
  echo "$((kib / 1024)) MiB: $starts starts, every thread started"
}

expect_refused -v $((80 * 1024))
# Fontconfig's parser overran a stack of 80 KiB.
expect_refused -s 64
expect_threads_start $((160 * 1024)) 12
expect_rings $((112 * 1024))
expect_rings $((160 * 1024))
expect_rings $((320 * 1024))
expect_rings $((512 * 1024))
echo "memory limit: ok"
