#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Harnwick Alarm and runs every test (unit, widget, end-to-end, sound, fuzzing), then builds
# it again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs the suite
# there too, but for the tests labelled "timing", "bench" and "fuzz" (the benchmark measures the
# plain build; the fuzzer builds its own sanitized reader); then under ThreadSanitizer
# (build-tsan/), only what the tests labelled "threads" need, where threads of ours run, and
# those tests. Extra arguments go to every ctest run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
sanitized=${SANITIZED_BUILD_DIR:-$here/build-asan}
threaded=${THREAD_SANITIZED_BUILD_DIR:-$here/build-tsan}
# Most tests spend their time waiting for timers, an X server or a sound server: two more at a
# time than there are cores keep a small machine's cores busy (on 2 cores the plain tree's tests
# took 10 min instead of 16).
jobs=$(($(nproc) + 2))

"$here/scripts/setup.sh"
(cd "$build" && ctest --output-on-failure -j"$jobs" "$@")

BUILD_DIR=$sanitized "$here/scripts/setup.sh" -DHARNWICK_SANITIZE=address,undefined
(cd "$sanitized" && ctest --output-on-failure -j"$jobs" -LE '^(timing|bench|fuzz)$' "$@")

BUILD_DIR=$threaded BUILD_TARGET=tests_threads "$here/scripts/setup.sh" -DHARNWICK_SANITIZE=thread
(cd "$threaded" && ctest --output-on-failure -j"$jobs" -L '^threads$' -LE '^timing$' "$@")
