#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Harnwick Alarm and runs every test (unit, widget, end-to-end, sound, fuzzing). Meanwhile
# it builds it again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and then
# runs the suite there too, but for the tests labelled "timing", "bench" and "fuzz" (the benchmark
# measures the plain build; the fuzzer builds its own sanitized reader); and under ThreadSanitizer
# (build-tsan/) only what the tests labelled "threads" need, where threads of ours run, and then
# those tests. Extra arguments go to every ctest run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
sanitized=${SANITIZED_BUILD_DIR:-$here/build-asan}
threaded=${THREAD_SANITIZED_BUILD_DIR:-$here/build-tsan}
# Most tests spend their time waiting for timers, an X server or a sound server: four more at a
# time than there are cores keep a small machine's cores busy (on 2 cores the plain tree's tests
# took 7 min, against 10 with two more and 16 with none).
jobs=$(($(nproc) + 4))

"$here/scripts/setup.sh"

# The sanitized trees build while the plain tree's tests run, at the lowest CPU and I/O priority:
# the tests mostly wait, and the compiler gets only what they leave (on 2 cores, about a third);
# a test that wakes takes its processor back at once.
build_sanitized_trees() {
  chrt --idle -p 0 "$BASHPID" >/dev/null
  ionice -c 3 -p "$BASHPID"
  BUILD_DIR=$sanitized "$here/scripts/setup.sh" -DHARNWICK_SANITIZE=address,undefined
  BUILD_DIR=$threaded BUILD_TARGET=tests_threads "$here/scripts/setup.sh" -DHARNWICK_SANITIZE=thread
}
build_log=$(mktemp)
set -m # a process group of its own, to stop it as a whole if the plain tree's tests fail
build_sanitized_trees </dev/null >"$build_log" 2>&1 &
builder=$!
set +m
trap 'kill -- -"$builder" 2>/dev/null || true; rm -f "$build_log"' EXIT

(cd "$build" && ctest --output-on-failure -j"$jobs" "$@")

wait "$builder" || { cat "$build_log"; echo "FAIL: building the sanitized trees"; exit 1; }
(cd "$sanitized" && ctest --output-on-failure -j"$jobs" -LE '^(timing|bench|fuzz)$' "$@")
(cd "$threaded" && ctest --output-on-failure -j"$jobs" -L '^threads$' -LE '^timing$' "$@")
