# SPDX-License-Identifier: GPL-3.0-or-later
# A faked wall clock that a test sets while the program runs: fake = real + offset, the offset
# re-read by libfaketime on every call. Elapsed time (CLOCK_MONOTONIC, CLOCK_BOOTTIME) stays real.
# Source after lib.sh and e2e_init.
#   FAKE_CLOCK_ENV       what to start the program with: e2e_start_alarm env "${FAKE_CLOCK_ENV[@]}"
#   set_offset SECONDS   the offset from now on
#   set_offset_ms MS     the same to the millisecond (fake seconds then begin within real ones)
#   fake_ms              the faked clock in milliseconds since the epoch
libfaketime=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$' | head -n1)
[ -n "$libfaketime" ] || e2e_fail "libfaketime not installed"
clock_file="$E2E_DIR/faketime.rc"
set_offset() { set_offset_ms $(($1 * 1000)); }
# The file is renamed into place, whole: libfaketime reads an emptied file as the real clock.
# $offset stays the whole seconds, rounded down, for the scripts that count in them.
set_offset_ms() {
  offset_ms=$1
  local size=$((offset_ms < 0 ? -offset_ms : offset_ms)) sign=+
  ((offset_ms < 0)) && sign=-
  offset=$(((offset_ms - ((offset_ms % 1000) + 1000) % 1000) / 1000))
  printf '%s%d.%03d\n' "$sign" $((size / 1000)) $((size % 1000)) >"$clock_file.new"
  mv "$clock_file.new" "$clock_file"
}
set_offset 0
fake_ms() { echo $(($(e2e_now_ms) + offset_ms)); }
FAKE_CLOCK_ENV=(-u FAKETIME LD_PRELOAD="$libfaketime" FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_NO_CACHE=1
  DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
