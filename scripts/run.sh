#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Harnwick Alarm and starts it on the user's display.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" --program-only
exec "${BUILD_DIR:-$here/build}/src/harnwick-alarm"
