#!/usr/bin/env bash
# Runs a command on a private X server as a desktop session has it: Xvfb with
# one 1920x1080 screen, openbox as window manager and trayer as system tray.
# With --two-screens the server is Xorg on its dummy driver instead, with two
# 1920x1080 screens side by side as RandR lays them out (DUMMY0 at 0,0 and
# DUMMY1 at 1920,0): Xvfb's screens all sit at 0,0. Xorg takes a
# configuration of its own only from root; for anyone else the run ends with
# exit status 77 (skipped).
# DISPLAY points at it, XDG_RUNTIME_DIR is a fresh folder (so no running
# Tintora is reached), DBUS_SESSION_BUS_ADDRESS a private bus, and everything
# started here is stopped on exit.
#
#   tests/x11/run-under-x11.sh [--two-screens] [--held-input-check CHECKER] COMMAND [ARGUMENTS...]
#
# With --held-input-check, CHECKER runs once COMMAND has ended and the run
# fails when it reports keys or buttons still held down on the server.
set -euo pipefail

held_input_check=
two_screens=
if [ "${1:-}" = --two-screens ]; then
  two_screens=1
  shift
fi
if [ "${1:-}" = --held-input-check ]; then
  held_input_check=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [--two-screens] [--held-input-check CHECKER] COMMAND [ARGUMENTS...]" >&2
  exit 2
fi

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits up to sixty seconds of wall-clock time (a busy machine starts
# programs slowly) for a command to succeed.
wait_for() {
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    if "$@" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.05
  done
  echo "run-under-x11: gave up waiting for: $*" >&2
  return 1
}

# The server picks a free display itself and writes its number once it
# accepts connections.
if [ -n "$two_screens" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "run-under-x11: two screens side by side need Xorg with a configuration of its own, which only root may give it" >&2
    exit 77
  fi
  mkdir "$work/xorg.conf.d"
  cat >"$work/xorg.conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 3840 1080
    EndSubSection
EndSection
CONF
  Xorg -displayfd 3 -config "$work/xorg.conf" -configdir "$work/xorg.conf.d" -noreset -nolisten tcp \
    -novtswitch -sharevts -logfile "$work/xorg.log" 3>"$work/display" 2>"$work/xorg.stderr" &
else
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
fi
pids+=($!)
wait_for test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
if [ -n "$two_screens" ]; then
  # The dummy driver's second output has no modes of its own: it gets the
  # first one's 1920x1080 timing, and its place to the right.
  xrandr --output DUMMY0 --mode 1920x1080
  xrandr --newmode side 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync
  xrandr --addmode DUMMY1 side
  xrandr --output DUMMY1 --mode side --right-of DUMMY0
  if ! xrandr --listmonitors | grep -q "1920/[0-9]*x1080/[0-9]*+1920+0"; then
    echo "run-under-x11: the second screen did not come up beside the first" >&2
    xrandr --listmonitors >&2
    exit 1
  fi
fi
export XDG_RUNTIME_DIR="$work"
# An X session of its own, also when started from a Wayland desktop.
export XDG_SESSION_TYPE=x11
unset WAYLAND_DISPLAY

# And a session bus of its own, on which nothing is started by name: neither
# the desktop's bus nor its portals (installed on most machines) are reached.
dbus-daemon --config-file="$(dirname "$0")/../support/session-bus.conf" --nofork --nopidfile \
  --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
bus=$!
pids+=($bus)
wait_for sh -c "test -s '$work/bus' || ! kill -0 $bus" || true
if ! test -s "$work/bus"; then
  echo "run-under-x11: the session bus did not start" >&2
  cat "$work/bus.log" >&2
  exit 1
fi
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# Starts a program of the session and waits for CHECK to pass. A program that
# ends before then is started again: now and then, on a busy machine, the
# first connection to a server that has just said it is ready is refused.
#   start_session_program NAME "CHECK" PROGRAM [ARGUMENTS...]
start_session_program() {
  local name=$1 check=$2 attempt pid
  shift 2
  for attempt in 1 2 3 4 5; do
    "$@" >>"$work/$name.log" 2>&1 &
    pid=$!
    pids+=($pid)
    local deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null; do
      if sh -c "$check" >/dev/null 2>&1; then
        return 0
      fi
      sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && break
    sleep 0.2
  done
  echo "run-under-x11: $name did not start" >&2
  tail -n 20 "$work"/*.log >&2 || true
  return 1
}

start_session_program openbox 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' openbox --sm-disable
start_session_program trayer 'xdotool search --classname trayer' \
  trayer --edge bottom --align right --widthtype request --height 24

status=0
"$@" || status=$?
if [ -n "$held_input_check" ] && ! "$held_input_check"; then
  echo "run-under-x11: $1 left input held down on the X server (a press without its release)" >&2
  [ $status -ne 0 ] || status=1
fi
exit $status
