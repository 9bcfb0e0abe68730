#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program where a user gets it from: installed with `cmake --install` into a prefix of its
# own (INSTALL_KIND=cmake), or from the Debian package that cpack builds, unpacked with
# dpkg-deb -x into a private root (INSTALL_KIND=deb). The tree holds the launcher entry, the
# metadata, every icon size and the licence, and passes the validators; the program started from
# there finds its media module through its installed path: its window shows, and an alarm
# flashes and is heard on a null sink.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
source "$HARNWICK_SOURCE/tests/e2e/pulse.sh"
kind=${INSTALL_KIND:?cmake or deb}
e2e_init "installed_$kind"
app_id=${APP_ID:?the launcher identifier}

case $kind in
  cmake)
    prefix=$E2E_DIR/prefix
    "$CMAKE" --install "$HARNWICK_BUILD" --prefix "$prefix" >"$E2E_DIR/install.log"
    ;;
  deb)
    "$CPACK" -G DEB --config "$HARNWICK_BUILD/CPackConfig.cmake" -B "$E2E_DIR/cpack" >"$E2E_DIR/cpack.log" \
      || { cat "$E2E_DIR/cpack.log"; e2e_fail "cpack failed"; }
    deb=$(ls "$E2E_DIR"/cpack/*.deb)
    echo "package: $(basename "$deb")"
    dpkg-deb -f "$deb" Package Version Depends Recommends
    dpkg-deb -x "$deb" "$E2E_DIR/root"
    prefix=$E2E_DIR/root/usr
    # What the program loads without linking it is named by the package: each such dependency is
    # a package of the program's part of the project's list, and a real one, installed here.
    program_packages=$("$HARNWICK_SOURCE/scripts/setup.sh" --list program)
    for dep in $(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -e 's/(.*)//' -e 's/[[:space:]]//g'); do
      dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q "install ok installed" \
        || e2e_fail "the package depends on $dep, which is not installed here"
      [[ $dep == lib* ]] || grep -qx "$dep" <<<"$program_packages" \
        || e2e_fail "the package depends on $dep, which the program's package list lacks"
    done
    ;;
  *) e2e_fail "unknown INSTALL_KIND $kind" ;;
esac
(cd "$prefix" && find . -type f | sort) >"$ARTIFACTS/files.txt"
cat "$ARTIFACTS/files.txt"

expect_file() { [ -f "$prefix/$1" ] || e2e_fail "not installed: $1"; }
expect_file bin/harnwick-alarm
module=$(find "$prefix" -path "*/harnwick-alarm/harnwick-media.so")
[ -n "$module" ] || e2e_fail "no media module installed"
[ ! -e "$prefix/bin/harnwick-media.so" ] || e2e_fail "media module beside the program"
expect_file share/doc/harnwick-alarm/LICENSE
expect_file share/doc/harnwick-alarm/copyright
expect_file share/doc/harnwick-alarm/changelog.gz
expect_file share/man/man1/harnwick-alarm.1.gz
expect_file "share/applications/$app_id.desktop"
expect_file "share/metainfo/$app_id.metainfo.xml"
expect_file "share/icons/hicolor/scalable/apps/$app_id.svg"
for size in 16 22 24 32 48 64 128 256; do
  icon=share/icons/hicolor/${size}x$size/apps/$app_id.png
  expect_file "$icon"
  [ "$(identify -format %wx%h "$prefix/$icon")" = "${size}x$size" ] || e2e_fail "$icon is not ${size}x$size"
done
cmp -s "$prefix/share/icons/hicolor/32x32/apps/$app_id.png" "$HARNWICK_SOURCE/resources/pictures/alarm/app_icon.png" \
  || e2e_fail "the 32 px theme icon is not the window's own icon"

echo "desktop-file-validate:"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" | tee "$E2E_DIR/desktop.txt"
[ ! -s "$E2E_DIR/desktop.txt" ] || e2e_fail "the launcher entry has findings"
echo "appstreamcli validate-tree --no-net:"
appstreamcli validate-tree --no-net "$prefix" || e2e_fail "the installed metadata does not validate"

pulse_start || e2e_fail "no sound server"
trap 'pulse_stop; e2e_cleanup' EXIT
e2e_start_x
HARNWICK_BIN=$prefix/bin/harnwick-alarm e2e_start_alarm
echo "window shown: $ALARM_WIN"
# Desktops on X11 match a window to its launcher entry by its class.
wm_class=$(xprop -id "$ALARM_WIN" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"/\1/p')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$app_id.desktop")
echo "window class: $wm_class; launcher's StartupWMClass: $entry_class"
[ -n "$wm_class" ] && [ "$wm_class" = "$entry_class" ] || e2e_fail "the window's class does not match the launcher entry"

pulse_record_start "$E2E_DIR/sound.raw"
# A duration of 1 s: the seconds box, then OK.
e2e_click_alarm Text2_2
xdotool key ctrl+a type 1
e2e_click_alarm OK
# The prompt is black too: the ringing is seen once the reminder is red.
e2e_wait_until 20 "the alarm did not ring" e2e_label_is "$DESIGN_FLASH_RED"
e2e_expect_flashing ringing
pulse_record_stop
mapfile -t bursts < <(pulse_bursts "$E2E_DIR/sound.raw" 60)
printf 'burst %s\n' "${bursts[@]}"
[ "${#bursts[@]}" -ge 3 ] || e2e_fail "only ${#bursts[@]} bursts of sound while ringing"
grep -q "$module" "/proc/$ALARM_PID/maps" || e2e_fail "the media module was not loaded from $module"
echo "media module loaded from ${module#"$E2E_DIR"/}"
echo "installed program ($kind): ok"
