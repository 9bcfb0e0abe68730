#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary under an address-space limit (ulimit -v). Too little to start: one line and a
# non-zero exit, no crash. Enough to start: the armed alarm rings at its second (the reminder
# flashes), with its sound where there is room for the sound server's memory pool and without
# it where there is not, and Stop stops it. The limits come from a scan: with 128 and 160 MiB
# the sound output's connection could not map its memory pool, and the program aborted.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
source "$HARNWICK_SOURCE/tests/e2e/pulse.sh"
e2e_init memory_limit
pulse_start || e2e_fail "no sound server"
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x

# Refused, whether by the program or before it by the dynamic loader.
expect_refused() {
  local kib=$1 rc=0 lines
  (ulimit -v "$kib" && ulimit -c 0 && exec timeout 20 "$HARNWICK_BIN") >"$E2E_DIR/refused.log" 2>&1 || rc=$?
  lines=$(wc -l <"$E2E_DIR/refused.log")
  echo "$((kib / 1024)) MiB: exit $rc, said: $(cat "$E2E_DIR/refused.log")"
  ((rc != 0 && rc < 124)) || e2e_fail "$((kib / 1024)) MiB: exit code $rc, not a refusal"
  ((lines == 1)) || e2e_fail "$((kib / 1024)) MiB: $lines lines of output, not one"
}

# WITH_SOUND: yes, no, or any.
expect_rings() {
  local kib=$1 with_sound=$2 name=limit_$(($1 / 1024)) ok_ms due_ms record_ms heard=0 b
  e2e_start_alarm sh -c "ulimit -v $kib && ulimit -c 0 && exec \"\$0\"" # keeps $ALARM_PID the program's
  pulse_record_start "$E2E_DIR/$name.raw" || e2e_fail "no recording"
  record_ms=$(e2e_now_ms)
  ok_ms=$(e2e_now_ms)
  e2e_click_alarm OK # with the start-up duration of 10 s
  due_ms=$((($(e2e_floor_div "$ok_ms" 1000) + 10) * 1000))
  e2e_wait_until 30 "$name: the alarm did not ring" e2e_label_is "255 0 0"
  e2e_expect_flashing "$name"
  pulse_record_stop
  kill -0 "$ALARM_PID" 2>/dev/null || e2e_fail "$name: the program ended: $(tail -n 3 "$E2E_DIR/alarm.log")"
  for b in $(pulse_bursts "$E2E_DIR/$name.raw" 60 | cut -d' ' -f1); do
    ((record_ms + b >= due_ms - 100)) && heard=$((heard + 1))
  done
  echo "$name: rang, $heard sounds heard"
  case $with_sound in
    yes) ((heard >= 3)) || e2e_fail "$name: the alarm sound was not heard" ;;
    no) ((heard == 0)) || e2e_fail "$name: sound heard where the limit leaves no room for it" ;;
  esac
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

expect_refused $((80 * 1024))
expect_threads_start $((160 * 1024)) 12
expect_rings $((128 * 1024)) no
expect_rings $((160 * 1024)) no
expect_rings $((512 * 1024)) yes
echo "memory limit: ok"
