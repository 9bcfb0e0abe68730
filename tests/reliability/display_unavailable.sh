#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A display that cannot be opened, X11 or Wayland: one clear line, exit code 2, no abort and no
# core dump.
source "$HARNWICK_SOURCE/tests/e2e/lib.sh"
e2e_init display_unavailable
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE XAUTHORITY

# A display number no server answers on.
free=77
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ] || xdpyinfo -display ":$free" >/dev/null 2>&1; do
  free=$((free + 1))
done

# An X server that lets in only the holders of its cookie.
cookie="$E2E_DIR/server.xauth"
xauth -f "$cookie" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
fifo="$E2E_DIR/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 9 -auth "$cookie" -screen 0 640x480x24 -nolisten tcp 9>"$fifo" >"$E2E_DIR/xvfb.log" 2>&1 &
e2e_track $!
read -r -t 10 locked <"$fifo" || e2e_fail "Xvfb did not start"
: >"$E2E_DIR/empty.xauth"

# expect NAME EXPECTED-LINE [VAR=VALUE...]
expect() {
  local name=$1 want=$2 rc=0
  shift 2
  timeout 20 env "$@" "$HARNWICK_BIN" >"$E2E_DIR/$name.out" 2>"$E2E_DIR/$name.err" || rc=$?
  local lines
  lines=$(wc -l <"$E2E_DIR/$name.err")
  [ "$rc" -eq 2 ] || e2e_fail "$name: exit code $rc, expected 2; stderr: $(cat "$E2E_DIR/$name.err")"
  [ "$lines" -eq 1 ] || e2e_fail "$name: $lines lines on stderr: $(cat "$E2E_DIR/$name.err")"
  [ "$(cat "$E2E_DIR/$name.err")" = "$want" ] || e2e_fail "$name: said '$(cat "$E2E_DIR/$name.err")', expected '$want'"
  [ ! -s "$E2E_DIR/$name.out" ] || e2e_fail "$name: wrote to stdout"
  echo "$name: exit 2, '$want'"
}

no_server='no X server answers there'
expect no_display_named "harnwick-alarm: no display to show the alarm window on: set DISPLAY (for example DISPLAY=:0)"
expect no_server_on_display "harnwick-alarm: cannot open the X display \":$free\": $no_server" DISPLAY=":$free"
expect display_name_unreadable "harnwick-alarm: cannot open the X display \"nonsense\": $no_server" DISPLAY=nonsense
expect x11_named_without_display "harnwick-alarm: no X display to show the alarm window on: set DISPLAY (for example DISPLAY=:0)" \
  QT_QPA_PLATFORM=xcb
expect x11_session_no_server "harnwick-alarm: cannot open the X display \":$free\": $no_server" \
  XDG_SESSION_TYPE=x11 DISPLAY=":$free"
expect server_refuses_user \
  "harnwick-alarm: cannot open the X display \":$locked\": the server said \"Authorization required, but no authorization protocol specified\"" \
  DISPLAY=":$locked" XAUTHORITY="$E2E_DIR/empty.xauth"

# Wayland alone: a compositor that is not there, or Qt without its Wayland plugin.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$E2E_DIR/runtime/wl-stale"
no_compositor='no compositor answers there'
expect wayland_no_compositor "harnwick-alarm: cannot open the Wayland display \"wl-absent\": $no_compositor" \
  WAYLAND_DISPLAY=wl-absent
expect wayland_stale_socket "harnwick-alarm: cannot open the Wayland display \"wl-stale\": $no_compositor" \
  WAYLAND_DISPLAY=wl-stale
expect wayland_session_no_compositor "harnwick-alarm: cannot open the Wayland display \"wl-absent\": $no_compositor" \
  WAYLAND_DISPLAY=wl-absent XDG_SESSION_TYPE=wayland
expect wayland_no_runtime_dir "harnwick-alarm: cannot open the Wayland display \"wl-absent\": XDG_RUNTIME_DIR is not set" \
  WAYLAND_DISPLAY=wl-absent XDG_RUNTIME_DIR=
# The user's choice of Wayland holds even where an X server answers.
expect wayland_named_over_x11 "harnwick-alarm: cannot open the Wayland display \"wl-absent\": $no_compositor" \
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wl-absent DISPLAY=":$locked" XAUTHORITY="$cookie"

# Qt's platform plugins without the Wayland ones, in a mount namespace of the test's own.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms
mkdir -p "$E2E_DIR/platforms"
for plugin in "$plugins"/*.so; do
  [[ $(basename "$plugin") == *wayland* ]] || cp "$plugin" "$E2E_DIR/platforms/"
done
cat >"$E2E_DIR/without-wayland-plugin" <<EOS
#!/bin/sh
exec unshare -rm sh -c 'mount --bind "\$0" "\$1" && exec "\$2"' "$E2E_DIR/platforms" "$plugins" "$HARNWICK_BIN"
EOS
chmod +x "$E2E_DIR/without-wayland-plugin"
# A socket that takes connections stands in for the compositor: only the plugin is missing.
python3 -c 'import socket, sys, time; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(); time.sleep(60)' \
  "$E2E_DIR/runtime/wl-listening" &
e2e_track $!
for i in $(seq 1 50); do [ -S "$E2E_DIR/runtime/wl-listening" ] && break; sleep 0.1; done
HARNWICK_BIN="$E2E_DIR/without-wayland-plugin" expect wayland_plugin_missing \
  "harnwick-alarm: cannot show windows on Wayland: Qt's Wayland platform plugin \"wayland\" is not installed (Debian package qt6-wayland)" \
  WAYLAND_DISPLAY=wl-listening
echo "display that cannot be opened: ok"
