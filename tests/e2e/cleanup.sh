#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests' cleanup ends what a test started and still runs, one the test stopped (SIGSTOP) and
# left stopped included, and leaves alone a process of another that has since been given the
# number of one that ended early. In a process namespace
# of its own, where the test sets the number the next process gets.
if [ -z "${PID_NAMESPACE:-}" ]; then
  exec unshare --pid --fork --mount-proc env PID_NAMESPACE=1 bash "$0"
fi
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
e2e_init cleanup

sleep 60 &
running=$!
sleep 60 &
ended=$!
sleep 60 &
stopped=$!
e2e_track "$running" "$stopped" "$ended"
kill -STOP "$stopped"
ended_start=${E2E_PIDS[-1]#*:} # what the cleanup compares
kill "$ended"
wait "$ended" 2>/dev/null || true
# A number comes back only once the kernel has handed out all the others, which takes far longer
# than the 10 ms tick of the start times: the stranger starts at least a tick after the one ended.
sleep 0.02

# Another test's process, none of this shell's jobs, with the number that ended. It blocks the
# signal that the cleanup sends, so that once sent the signal stays pending where it can be read.
echo $((ended - 1)) >/proc/sys/kernel/ns_last_pid
python3 -c 'import signal, time; signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM}); time.sleep(60)' &
stranger=$!
disown "$stranger"
[ "$stranger" = "$ended" ] || e2e_fail "the stranger got number $stranger, not $ended"
stranger_start=$(e2e_start_time "$stranger")
((stranger_start > ended_start)) || e2e_fail "the stranger started at tick $stranger_start, not after $ended_start"
term_in() { # FIELD PID: that signal mask of the process's status holds SIGTERM
  local mask
  mask=$(awk -v field="$1:" '$1 == field { print $2 }' "/proc/$2/status" 2>/dev/null)
  [ -n "$mask" ] || e2e_fail "no process $2"
  ((0x$mask & (1 << (15 - 1))))
}
e2e_wait_until 10 "the stranger did not block the signal" term_in SigBlk "$stranger"

cleaned=$(e2e_now_ms)
e2e_cleanup
cleaned=$(($(e2e_now_ms) - cleaned))
((cleaned < 5000)) || e2e_fail "the cleanup took $cleaned ms"
! term_in ShdPnd "$stranger" || e2e_fail "the cleanup signalled another test's process"
e2e_wait_until 10 "the cleanup left the test's own process running" eval '! kill -0 "$running" 2>/dev/null'
e2e_wait_until 10 "the cleanup left the test's stopped process" eval '! kill -0 "$stopped" 2>/dev/null'
echo "cleanup: ended $running and the stopped $stopped in $cleaned ms, left $stranger (the number $ended had) alone"
