#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and the benchmark's tools, installs GNOME Clocks and KTimer, and measures
# harnwick-alarm beside the same window written plainly, a bare Qt window, GNOME Clocks and KTimer
# in a private X and sound session.
#   bench/run.sh [--quick | --smoke] [--no-build] [--no-optional-install] [--runs N] [--start-runs N]
#                [--phase SECONDS] [--cycles N] [--alarm BINARY] [--only-startup] [--programs KEYS]
# --no-optional-install leaves KTimer uninstalled (its column is then left out where it is
# missing). --smoke installs nothing and measures the program and its yardsticks only, each row
# once. The table is printed and saved as build/bench/results.md (results-quick.md with --quick,
# results-smoke.md with --smoke).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
build_first=1
install_peers=1
setup=()
args=()
for arg in "$@"; do
  case $arg in
    --no-build) build_first=0 ;;
    --no-optional-install) setup+=(--no-optional) ;;
    --smoke) install_peers=0 args+=("$arg") ;;
    *) args+=("$arg") ;;
  esac
done

((build_first == 0)) || BUILD_DIR=$build "$here/scripts/setup.sh"
((install_peers == 0)) || "$here/bench/setup.sh" "${setup[@]}" ||
  echo "bench: a peer could not be installed; its column is left out" >&2

source "$here/bench/session.sh"
trap bench_session_stop EXIT
bench_session_start
python3 "$here/bench/bench.py" --build "$build" "${args[@]}"
