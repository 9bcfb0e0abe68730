#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing (scripts/debian-packages.txt), then configures
# and builds into build/ (or $BUILD_DIR): everything, or the target $BUILD_TARGET when set. Extra
# arguments go to the CMake configure step.
#   scripts/setup.sh [cmake args]                 the program, the tests and the benchmark
#   scripts/setup.sh --program-only [cmake args]  the program's packages; a new build tree is
#                                                 configured without tests (a tree that has them
#                                                 keeps them)
#   scripts/setup.sh --list PART...               prints the packages of those parts of the list
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}

# The package names of the parts named ([program], [tests]).
list_packages() {
  sed -e 's/#.*//' "$here/scripts/debian-packages.txt" | awk -v wanted=" $* " '
    /^[[:space:]]*\[/ { part = $0; gsub(/[][[:space:]]/, "", part); next }
    NF && index(wanted, " " part " ") { print $1 }'
}

case ${1:-} in
  --list) shift; list_packages "$@"; exit 0 ;;
  --program-only)
    shift
    parts=(program)
    [ -f "$build/CMakeCache.txt" ] || set -- -DBUILD_TESTING=OFF "$@"
    ;;
  *)
    parts=(program tests)
    # A tree that scripts/run.sh configured gets its tests now.
    set -- -DBUILD_TESTING=ON "$@"
    ;;
esac

mapfile -t wanted < <(list_packages "${parts[@]}")
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
