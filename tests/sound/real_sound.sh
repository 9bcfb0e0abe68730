#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real player on the sound server of a desktop (a private PulseAudio null sink), on a server
# that dies mid-sound and comes back, and with no sound server at all.
set -euo pipefail
source "$HARNWICK_SOURCE/tests/e2e/pulse.sh"
source "$HARNWICK_BUILD/tests/design_constants.sh"
trap pulse_stop EXIT
export QT_QPA_PLATFORM=offscreen
bin="$HARNWICK_BUILD/tests/sound"
out="$HARNWICK_ARTIFACTS/real_sound"
rm -rf "$out"
mkdir -p "$out"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Nothing at all may reach the user's terminal: sounds fail silently.
expect_quiet() {
  [ ! -s "$1" ] || { cat "$1" >&2; fail "messages on stderr ($1)"; }
}

# "starts N median M max X first F" from sound_ring: starts must return at once. The first also
# starts a thread, which on a busy machine took 17 ms.
expect_quick_starts() {
  echo "$1"
  awk '{ exit !($4 <= 2 && $6 <= 10 && $8 <= 50) }' <<<"$1" || fail "a start did not return at once: $1"
}

echo "== bursts on the sink"
pulse_start
"$bin/tst_sound_playback" 2>"$out/playback.stderr"
expect_quiet "$out/playback.stderr"

echo "== the server dies in the middle of a sound and comes back"
"$bin/sound_ring" 102 "$DESIGN_PERIOD_MS" 26 >"$out/ring.out" 2>"$out/ring.stderr" &
ring=$!
for tries in $(seq 100); do
  grep -q playing "$out/ring.out" && break
  sleep 0.05
done
grep -q playing "$out/ring.out" || fail "sound_ring did not start playing within 5 s"
# 150 ms into the second sound, which lasts 297 ms.
sleep 0.65
pulse_kill
sleep 1
pulse_start
pulse_record_start "$out/after-restart.raw"
wait "$ring" || fail "sound_ring ended with status $? when the server died"
pulse_record_stop
expect_quiet "$out/ring.stderr"
expect_quick_starts "$(tail -n 1 "$out/ring.out")"
# Qt reconnects to a server that came back a few seconds later: the ringing is heard again.
pulse_bursts "$out/after-restart.raw" >"$out/after-restart.bursts"
heard=$(awk '$2 >= 267 && $2 <= 327' "$out/after-restart.bursts" | wc -l)
echo "after the server came back: $heard whole sounds of 102 ($(wc -l <"$out/after-restart.bursts") bursts)"
[ "$heard" -ge 3 ] || { cat "$out/after-restart.bursts"; fail "no ringing after the server came back"; }
pulse_stop

echo "== no sound server"
pulse_isolate
"$bin/sound_ring" 102 20 100 >"$out/no-server.out" 2>"$out/no-server.stderr" || fail "sound_ring failed without a server"
expect_quiet "$out/no-server.stderr"
expect_quick_starts "$(tail -n 1 "$out/no-server.out")"
[ ! -e "$XDG_RUNTIME_DIR/pulse/pid" ] || fail "a sound server was started"
echo "PASS"
