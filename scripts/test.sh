#!/usr/bin/env bash
# Builds Harnwick Alarm and runs every test (unit, widget, end-to-end, sound, fuzzing).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
"$here/scripts/setup.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
