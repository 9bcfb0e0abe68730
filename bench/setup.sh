#!/usr/bin/env bash
# Installs the peer that the benchmark compares against: GNOME Clocks. Not one of the project's
# packages, so not in scripts/debian-packages.txt.
set -euo pipefail
dpkg-query -W -f='${Status}' gnome-clocks 2>/dev/null | grep -q "install ok installed" && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
echo "Installing gnome-clocks for the benchmark"
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends gnome-clocks >/dev/null
