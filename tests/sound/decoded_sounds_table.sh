#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The reference of the built-in sounds' decoded samples made again by sox, from the sound files
# as they are: the table beside tst_decoded_sounds must be what its script makes of them.
set -euo pipefail
made=$(mktemp)
trap 'rm -f "$made"' EXIT
"$HARNWICK_SOURCE/tests/sound/make_decoded_sounds_table.py" "$HARNWICK_SOURCE/resources/sounds" >"$made"
diff -u "$HARNWICK_SOURCE/tests/sound/decoded_sounds.sha256" "$made" ||
  { echo "FAIL: sox decodes the sounds otherwise than the table says" >&2; exit 1; }
echo "the table is what sox makes of the $(wc -l <"$made") sounds"
