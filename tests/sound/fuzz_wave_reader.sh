#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the WAVE reader with libFuzzer and AddressSanitizer for a bounded time
# (HARNWICK_FUZZ_SECONDS, default 60), starting from the built-in sounds. Fails on any crash,
# out-of-bounds access, leak or hang; the input that caused it lands in the artifacts folder.
set -euo pipefail
seconds=${HARNWICK_FUZZ_SECONDS:-60}
here="$HARNWICK_SOURCE/tests/sound"
work="$HARNWICK_BUILD/fuzz_wave_reader"
artifacts="$HARNWICK_ARTIFACTS/fuzz_wave_reader"
mkdir -p "$work/corpus" "$artifacts"
cp "$HARNWICK_SOURCE"/resources/sounds/*.wav "$work/corpus/"

# Qt is built position-independent and wants its users so too.
clang++ -std=c++17 -g -O1 -fPIC -Wall -Wextra -Werror -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$HARNWICK_SOURCE/src" $(pkg-config --cflags Qt6Core sndfile) \
  "$here/fuzz_wave_reader.cpp" "$HARNWICK_SOURCE/src/media/WaveReader.cpp" \
  $(pkg-config --libs Qt6Core sndfile) -o "$work/fuzz_wave_reader"

status=0
"$work/fuzz_wave_reader" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=20000 \
  -dict="$here/wave.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 "$work/corpus" \
  >"$artifacts/fuzz.log" 2>&1 || status=$?
# The progress lines are many; the rest tells what happened.
grep -vE '^(#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)|"|###### )' "$artifacts/fuzz.log" | tail -n 40
exit "$status"
