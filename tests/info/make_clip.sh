#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes an AVI test clip of exactly 1069056 bytes (the length the information window plays):
# a moving test picture with a tone (or silence), padded at the end of the RIFF with a JUNK chunk.
# Usage: make_clip.sh OUT.avi [SECONDS [silent]]
set -euo pipefail
out=$1
seconds=${2:-2}
wanted=1069056
sound="sine=frequency=440:sample_rate=22050"
[ "${3:-}" != silent ] || sound="anullsrc=channel_layout=mono:sample_rate=22050"

ffmpeg -loglevel error -y \
  -f lavfi -i "testsrc=size=160x120:rate=10" \
  -f lavfi -i "$sound" \
  -t "$seconds" -c:v mjpeg -q:v 5 -pix_fmt yuvj420p -c:a pcm_s16le -ac 1 "$out"

python3 - "$out" "$wanted" <<'PY'
import struct, sys
path, wanted = sys.argv[1], int(sys.argv[2])
data = bytearray(open(path, "rb").read())
assert data[:4] == b"RIFF" and data[8:12] == b"AVI ", "not an AVI file"
if len(data) % 2:
    data += b"\0"
room = wanted - len(data) - 8
if room < 0:
    sys.exit(f"clip too long to pad: {len(data)} bytes")
data += b"JUNK" + struct.pack("<I", room) + bytes(room)
struct.pack_into("<I", data, 4, len(data) - 8)
open(path, "wb").write(data)
PY
test "$(stat -c %s "$out")" -eq "$wanted"
