#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package that cpack builds, as a packager and a user meet it (PACKAGE_CHECK):
#   lintian    lintian finds no error and no warning in it (and lintian must be there to say so);
#   hardening  its program and media module carry Debian's hardening, as hardening-check reads
#              them and as the compile and link lines carry dpkg-buildflags' hardening flags;
#   remove     installed with dpkg into an empty root of its own and removed again, as
#              "apt remove" does, it leaves no file and no trace in dpkg's database.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
check=${PACKAGE_CHECK:?lintian, hardening or remove}
e2e_init "package_$check"

"$CPACK" -G DEB --config "$HARNWICK_BUILD/CPackConfig.cmake" -B "$E2E_DIR/cpack" >"$E2E_DIR/cpack.log" \
  || { cat "$E2E_DIR/cpack.log"; e2e_fail "cpack failed"; }
deb=$(ls "$E2E_DIR"/cpack/*.deb)
echo "package: $(basename "$deb")"

check_lintian() {
  command -v lintian >/dev/null || e2e_fail "lintian is not installed (scripts/setup.sh installs it)"
  lintian --version
  # Information-level tags are shown too, for the log; only errors and warnings fail.
  local status=0
  lintian --display-info --fail-on error,warning "$deb" >"$ARTIFACTS/lintian.txt" 2>&1 || status=$?
  grep -v '^running with root privileges' "$ARTIFACTS/lintian.txt" || true
  [ "$status" -le 1 ] || e2e_fail "lintian did not run (exit $status)"
  if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$ARTIFACTS/lintian.txt"; then
    e2e_fail "lintian reports errors or warnings"
  fi
  echo "lintian: no errors, no warnings"
}

# The hardening flags of dpkg-buildflags (hardening=+all): the optimiser's and the debugger's
# flags and the build folder's file prefix are its others.
hardening_flags() {
  DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1" | tr ' ' '\n' \
    | grep -v -e '^-g$' -e '^-O' -e '^-ffile-prefix-map=' -e '^-Wdate-time$' -e '^$'
}

# Every compile line of those sources carries each flag.
expect_compiled_with() {
  python3 - "$HARNWICK_BUILD/compile_commands.json" "$HARNWICK_SOURCE" "$@" <<'PY'
import json, shlex, sys
commands, source, wanted = sys.argv[1], sys.argv[2], sys.argv[3:]
# The program's and the module's sources, and the benchmark's bare window that it is measured by.
ours = [e for e in json.load(open(commands))
        if e["file"].startswith(source + "/src/") or e["file"] == source + "/bench/bare_window.cpp"]
assert len(ours) > 1, "no compile lines of the program's sources"
for entry in ours:
    missing = [f for f in wanted if f not in shlex.split(entry["command"])]
    if missing:
        sys.exit(f"{entry['file']} is compiled without {' '.join(missing)}")
print(f"{len(ours)} sources of the program and the bare window compiled with {' '.join(wanted)}")
PY
}

check_hardening() {
  command -v hardening-check >/dev/null || e2e_fail "hardening-check is not installed (devscripts)"
  local root=$E2E_DIR/root flags
  dpkg-deb -x "$deb" "$root"
  mapfile -t flags < <(hardening_flags CXXFLAGS; hardening_flags CPPFLAGS)
  echo "dpkg-buildflags' hardening flags: ${flags[*]} | $(hardening_flags LDFLAGS | tr '\n' ' ')"
  expect_compiled_with "${flags[@]}" || e2e_fail "a source of the program lacks a hardening flag"
  local link
  for link in "$HARNWICK_BUILD"/src/CMakeFiles/harnwick-alarm.dir/link.txt \
    "$HARNWICK_BUILD"/src/media/CMakeFiles/harnwick_media_module.dir/link.txt; do
    for flag in $(hardening_flags LDFLAGS); do
      grep -q -- "$flag" "$link" || e2e_fail "${link#"$HARNWICK_BUILD"/} links without $flag"
    done
  done
  echo "program and module linked with $(hardening_flags LDFLAGS | tr '\n' ' ')"
  local binary report
  for binary in "$root/usr/bin/harnwick-alarm" "$root"/usr/lib/*/harnwick-alarm/harnwick-media.so; do
    # Control flow protection is no part of Debian 12's flags for this architecture.
    report=$(hardening-check --nocfprotection "$binary") || {
      echo "$report"
      # A program that calls no function fortify could protect is reported so; its flags were
      # checked above.
      grep -q 'Fortify Source functions: no, only unprotected functions found' <<<"$report" \
        && hardening-check --nocfprotection --nofortify "$binary" >/dev/null \
        || e2e_fail "${binary#"$root"} lacks hardening"
    }
    echo "${report//$root/}"
    for feature in 'Position Independent Executable: \(yes\|no, regular shared library\)' 'Stack protected: yes' \
      'Read-only relocations: yes' 'Immediate binding: yes'; do
      grep -q "$feature" <<<"$report" || e2e_fail "${binary#"$root"}: no '$feature'"
    done
  done
}

check_remove() {
  local root=$E2E_DIR/dpkg-root
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  : >"$root/var/lib/dpkg/status"
  # The dependencies are this machine's, not the empty root's.
  dpkg --root="$root" --force-depends -i "$deb" >"$E2E_DIR/install.log" 2>&1 \
    || { cat "$E2E_DIR/install.log"; e2e_fail "dpkg could not install the package"; }
  echo "installed: $(dpkg-query --root="$root" -W -f='${Package} ${Version} ${db:Status-Abbrev}' harnwick-alarm)"
  [ -x "$root/usr/bin/harnwick-alarm" ] || e2e_fail "the program was not installed"
  ls "$root/var/lib/dpkg/info" | sed 's/^/dpkg info: /'
  dpkg --root="$root" -r harnwick-alarm >"$E2E_DIR/remove.log" 2>&1 \
    || { cat "$E2E_DIR/remove.log"; e2e_fail "dpkg could not remove the package"; }
  local left state
  left=$(cd "$root" && find . -path ./var -prune -o -print | sed -n '2,$p')
  [ -z "$left" ] || e2e_fail "left after removal: $left"
  # A package with maintainer scripts or configuration files stays known as "rc" until purged.
  state=$(dpkg-query --root="$root" -W -f='${db:Status-Abbrev}' harnwick-alarm 2>/dev/null || true)
  [ -z "$state" ] || e2e_fail "dpkg still knows the package after removal: '$state'"
  echo "removed: no file left, and dpkg knows the package no more"
}

case $check in
  lintian) check_lintian ;;
  hardening) check_hardening ;;
  remove) check_remove ;;
  *) e2e_fail "unknown PACKAGE_CHECK $check" ;;
esac
