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

build_address_sanitized() {
  BUILD_DIR=$sanitized "$here/scripts/setup.sh" -DHARNWICK_SANITIZE=address,undefined
}
build_thread_sanitized() {
  BUILD_DIR=$threaded BUILD_TARGET=tests_threads "$here/scripts/setup.sh" -DHARNWICK_SANITIZE=thread
}

# The sanitized trees start building while the plain tree's tests run, at the lowest CPU and I/O
# priority: the tests mostly wait, and the compiler gets only what they leave (on 2 cores, about a
# third); a test that wakes takes its processor back at once. What is left is built after them at
# the usual priority, for on a machine busy with other work the lowest gets next to nothing.
build_sanitized_in_background() {
  chrt --idle -p 0 "$BASHPID" >/dev/null
  ionice -c 3 -p "$BASHPID"
  build_address_sanitized && build_thread_sanitized
}
set -m # a process group of its own, to stop it as a whole
build_sanitized_in_background </dev/null >/dev/null 2>&1 &
builder=$!
set +m
stop_builder() {
  kill -- -"$builder" 2>/dev/null || true
  wait "$builder" 2>/dev/null || true
}
trap stop_builder EXIT

(cd "$build" && ctest --output-on-failure -j"$jobs" "$@")

stop_builder
build_address_sanitized
(cd "$sanitized" && ctest --output-on-failure -j"$jobs" -LE '^(timing|bench|fuzz)$' "$@")
build_thread_sanitized
(cd "$threaded" && ctest --output-on-failure -j"$jobs" -L '^threads$' -LE '^timing$' "$@")
