#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The reference of the built-in sounds' decoded samples, made by a decoder that is not ours: sox.

    tests/sound/make_decoded_sounds_table.py resources/sounds > tests/sound/decoded_sounds.sha256

Prints one line per sound, in sha256sum's form: the SHA-256 of its samples as signed 16-bit
little-endian, channels interleaved, then "ID.s16". sox decodes the whole last ADPCM block, padding
included: the samples are cut to the frame count read from the file here, its "fact" chunk, or for
PCM its data size over the block size. With --raw DIR it also writes the samples to DIR/ID.s16,
so that `sha256sum -c` there checks them against a table.
"""
import argparse
import hashlib
import pathlib
import struct
import subprocess
import sys


def chunks(wave):
    if wave[:4] != b"RIFF" or wave[8:12] != b"WAVE":
        raise ValueError("not a RIFF/WAVE file")
    found = {}
    at = 12
    while at + 8 <= len(wave):
        name, size = wave[at : at + 4], struct.unpack_from("<I", wave, at + 4)[0]
        found.setdefault(name, wave[at + 8 : at + 8 + size])
        at += 8 + size + (size & 1)
    return found


def frame_count(path):
    found = chunks(path.read_bytes())
    tag, channels = struct.unpack_from("<HH", found[b"fmt "])
    block_align = struct.unpack_from("<H", found[b"fmt "], 12)[0]
    if b"fact" in found:
        return channels, struct.unpack_from("<I", found[b"fact"])[0]
    if tag != 1:
        raise ValueError(f"{path}: compressed without a fact chunk")
    return channels, len(found[b"data"]) // block_align


def decoded_by_sox(path):
    return subprocess.run(
        ["sox", "-V1", "-D", str(path), "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", "-"],
        check=True,
        capture_output=True,
    ).stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sounds", type=pathlib.Path, help="the folder of the built-in sounds, ID.wav")
    parser.add_argument("--raw", type=pathlib.Path, help="also write each sound's samples to RAW/ID.s16")
    args = parser.parse_args()
    for path in sorted(args.sounds.glob("*.wav"), key=lambda p: int(p.stem)):
        channels, frames = frame_count(path)
        samples = decoded_by_sox(path)
        wanted = frames * channels * 2
        if len(samples) < wanted:
            sys.exit(f"{path}: sox decoded {len(samples)} bytes, the file holds {frames} frames")
        samples = samples[:wanted]
        if args.raw:
            (args.raw / f"{path.stem}.s16").write_bytes(samples)
        print(f"{hashlib.sha256(samples).hexdigest()}  {path.stem}.s16")


if __name__ == "__main__":
    main()
