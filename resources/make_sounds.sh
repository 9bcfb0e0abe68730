#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Synthesizes the alarm's WAVE sounds (resources/sounds/99.wav .. 107.wav) with sox.
# Every sound sounds from its first sample to its last, with no silent lead-in or tail.
# 22050 Hz; Microsoft ADPCM (sox writes blocks of 1024 bytes stereo / 512 mono, 1012 samples
# per block, and a "fact" chunk with the exact sample count), except 105: 8-bit unsigned PCM.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="$here/sounds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=22050
# Fade in and out over a few milliseconds: no clicks, and the sound stays clearly audible
# to its very end.
edges="fade h 0.003 0 0.006"

# adpcm ID CHANNELS FRAMES SYNTH-AND-EFFECTS...
adpcm() {
  local id=$1 channels=$2 frames=$3
  shift 3
  sox -D -r $rate -n -c "$channels" -e ms-adpcm "$out/$id.wav" synth "${frames}s" "$@"
}

# concat ID CHANNELS ENCODING-OPTIONS -- PIECE-FILES...: joins pieces made in $work.
concat() {
  local id=$1 channels=$2
  shift 2
  local options=()
  while [ "$1" != "--" ]; do options+=("$1"); shift; done
  shift
  sox -D "$@" -c "$channels" "${options[@]}" "$out/$id.wav" $edges
}

# piece NAME CHANNELS FRAMES SYNTH-AND-EFFECTS...: a 16-bit part for concat.
piece() {
  local name=$1 channels=$2 frames=$3
  shift 3
  sox -D -r $rate -n -c "$channels" -b 16 "$work/$name.wav" synth "${frames}s" "$@"
}

# insert_chunk FILE ID PAYLOAD-FILE WHERE: puts a chunk into a WAVE file, either just before
# its "data" chunk (WHERE=before-data) or at its end (WHERE=end), and fixes the RIFF size.
insert_chunk() {
  perl -e '
    my ($file, $id, $payloadFile, $where) = @ARGV;
    local $/;
    open(my $in, "<:raw", $file) or die "$file: $!"; my $wave = <$in>; close $in;
    open(my $p, "<:raw", $payloadFile) or die "$payloadFile: $!"; my $payload = <$p>; close $p;
    my $chunk = $id . pack("V", length $payload) . $payload . (length($payload) % 2 ? "\0" : "");
    my $at = length $wave;
    if ($where eq "before-data") {
      $at = 12;
      while (substr($wave, $at, 4) ne "data") {
        my $size = unpack("V", substr($wave, $at + 4, 4));
        $at += 8 + $size + ($size % 2);
        die "$file: no data chunk" if $at + 8 > length $wave;
      }
    }
    substr($wave, $at, 0) = $chunk;
    substr($wave, 4, 4) = pack("V", length($wave) - 8);
    open(my $o, ">:raw", $file) or die "$file: $!"; print $o $wave; close $o;
  ' "$@"
}

# info_list NAME: a LIST/INFO payload naming the sound.
info_list() {
  local name=$1 payload="$work/list.bin"
  perl -e '
    my ($name, $software) = @ARGV;
    sub sub_chunk { my ($id, $text) = @_; $text .= "\0"; $text .= "\0" if length($text) % 2;
                    return $id . pack("V", length $text) . $text; }
    print "INFO" . sub_chunk("INAM", $name) . sub_chunk("ISFT", $software);
  ' "$name" "Harnwick make_sounds.sh" >"$payload"
  echo "$payload"
}

# display_text TEXT: a DISP payload of clipboard type text.
display_text() {
  local payload="$work/disp.bin"
  perl -e 'print pack("V", 1) . $ARGV[0] . "\0"' "$1" >"$payload"
  echo "$payload"
}

# 100 "Maravel Default": a bright two-tone chime, one tone on each side.
adpcm 100 2 5171 sine 1318.5 sine 1975.5 $edges fade t 0 0 0.15 vol 0.7
insert_chunk "$out/100.wav" LIST "$(info_list "Maravel Default")" before-data

# 101 "Jungle Asterisk": a warbling bird call rising over three quarters of a second.
adpcm 101 1 16428 sine 1200-2400 tremolo 11 45 $edges vol 0.7

# 102 "Inside Computer Asterisk": a quick rising three-note arpeggio of soft squares.
piece n1 2 2180 square 660 vol 0.35 lowpass 3000
piece n2 2 2180 square 880 vol 0.35 lowpass 3000
piece n3 2 2179 square 1320 vol 0.35 lowpass 3000
concat 102 2 -e ms-adpcm -- "$work/n1.wav" "$work/n2.wav" "$work/n3.wav"

# 103 "Inside Computer Beep": a plain square beep.
adpcm 103 2 3987 square 1000 vol 0.35 lowpass 2500 $edges

# 104 "Maravel Restore": a fast upward whoosh, the two sides a fifth apart.
adpcm 104 2 3266 sine 500-2000 sine 750-3000 $edges vol 0.7

# 105 "Musica Minimize": a falling triangle glide, 8-bit.
sox -D -r $rate -n -c 1 -e unsigned -b 8 "$out/105.wav" synth 5754s triangle 1500-400 $edges vol 0.8
insert_chunk "$out/105.wav" LIST "$(info_list "Musica Minimize")" end
insert_chunk "$out/105.wav" DISP "$(display_text "Musica Minimize")" end

# 106 "UnderWater Pop-up": a bubbling rise.
adpcm 106 2 7744 sine 300-900 sine 320-950 tremolo 28 60 $edges vol 0.7

# 99 and 107 are copies, kept as their own resources.
cp "$out/106.wav" "$out/99.wav"
cp "$out/101.wav" "$out/107.wav"

ls -l "$out"
