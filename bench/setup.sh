#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the peers that the benchmark compares against: GNOME Clocks and, unless
# --no-optional is given, KTimer (an optional column: left out where it is not installed, and
# never installed by CTest). Not the project's packages, so not in scripts/debian-packages.txt.
#   bench/setup.sh [--no-optional]
set -euo pipefail
peers=(gnome-clocks)
optional=(ktimer)
[ "${1:-}" = --no-optional ] || peers+=("${optional[@]}")

missing=()
for pkg in "${peers[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
((${#missing[@]})) || exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
echo "Installing for the benchmark: ${missing[*]}"
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
