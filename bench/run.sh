#!/usr/bin/env bash
# Builds the program and the benchmark's tools, installs GNOME Clocks, and measures
# harnwick-alarm beside a bare Qt window and GNOME Clocks in a private X and sound session.
#   bench/run.sh [--quick] [--no-build] [--runs N] [--start-runs N] [--phase SECONDS] [--alarm BINARY]
# The table is printed and saved as build/bench/results.md (results-quick.md with --quick).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
build_first=1
args=()
for arg in "$@"; do
  case $arg in
    --no-build) build_first=0 ;;
    *) args+=("$arg") ;;
  esac
done

((build_first == 0)) || BUILD_DIR=$build "$here/scripts/setup.sh"
"$here/bench/setup.sh" || echo "bench: gnome-clocks could not be installed; its column is left out" >&2

source "$here/bench/session.sh"
trap bench_session_stop EXIT
bench_session_start
python3 "$here/bench/bench.py" --build "$build" "${args[@]}"
