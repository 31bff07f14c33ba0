#!/usr/bin/env bash
# Runs a command in a private Wayland session as a desktop has it: sway
# (headless, pixman renderer) with one 1920x1080 output on a solid background,
# swaybar as the tray (StatusNotifier host), mako as the notification server
# (its bubbles stay until dismissed, so that tests can read them with makoctl),
# a private session bus, PipeWire,
# and the real xdg-desktop-portal with its wlr (Screenshot, PickColor through
# grim and slurp) and gtk (Access) back ends. Everything started here is
# stopped on exit; a failed run prints the logs of the compositor and portals.
#
#   tests/wayland/run-under-wayland.sh [--pointer POINTER] [--writable DIR]... COMMAND [ARGUMENTS...]
#
# POINTER is tests/wayland's virtual pointer: held as the session's mouse from
# its start (see virtualpointer.c), and given to COMMAND as
# TINTORA_VIRTUAL_POINTER to move and click with.
#
# The command gets WAYLAND_DISPLAY, SWAYSOCK, XDG_RUNTIME_DIR (fresh),
# DBUS_SESSION_BUS_ADDRESS, QT_QPA_PLATFORM=wayland, XDG_SESSION_TYPE=wayland,
# XDG_CURRENT_DESKTOP=sway, HOME (fresh) and TINTORA_TEST_BACKGROUND (the
# background colour, #RRGGBB); DISPLAY is removed.
#
# sway refuses to run as root: as root, the whole session and COMMAND run as
# the system user TINTORA_TEST_USER (tintora-test, created when missing).
# --writable names a folder that user must be able to write (created, and
# handed to it). Exits 77 with one line where the compositor cannot run here.
set -euo pipefail

background='#1A2B3C'
session_user=${TINTORA_TEST_USER:-tintora-test}

skip() {
  echo "run-under-wayland: skipped: $*" >&2
  exit 77
}

pointer=
writable=()
while :; do
  case "${1:-}" in
  --pointer) pointer=$2 ;;
  --writable) writable+=("$2") ;;
  *) break ;;
  esac
  shift 2
done
if [ $# -eq 0 ]; then
  echo "usage: $0 [--pointer POINTER] [--writable DIR]... COMMAND [ARGUMENTS...]" >&2
  exit 2
fi

command -v sway >/dev/null 2>&1 || skip "no sway on this machine (Debian: apt-get install sway)"

if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null 2>&1 || skip "sway refuses to run as root and setpriv is missing to drop to $session_user"
  if ! getent passwd "$session_user" >/dev/null; then
    # Another test's harness may be creating it at the same time.
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
      "$session_user" >/dev/null 2>&1 || getent passwd "$session_user" >/dev/null ||
      skip "sway refuses to run as root and the user $session_user could not be created"
  fi
  for dir in "${writable[@]}"; do
    mkdir -p "$dir"
    chown -R "$session_user:" "$dir"
  done
  as_user=(setpriv --reuid="$session_user" --regid="$session_user" --init-groups --)
  for file in "$0" "$(command -v "$1" || echo "$1")"; do
    if ! "${as_user[@]}" test -r "$file"; then
      echo "run-under-wayland: $session_user cannot read $file: every folder above it must be readable by others" >&2
      exit 1
    fi
  done
  exec "${as_user[@]}" "$0" ${pointer:+--pointer "$pointer"} "$@"
fi
for dir in "${writable[@]}"; do
  mkdir -p "$dir"
done

here=$(cd "$(dirname "$0")" && pwd)
for tool in swaybg swaybar swaymsg mako dbus-daemon pipewire grim slurp /usr/libexec/xdg-desktop-portal \
  /usr/libexec/xdg-desktop-portal-wlr /usr/libexec/xdg-desktop-portal-gtk /usr/libexec/xdg-permission-store; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run-under-wayland: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
chmod 700 "$work"
mkdir -m 700 "$work/runtime" "$work/home"
# Each program in a process group of its own, so that stopping it also stops
# what it started (slurp and grim under the portal, swaybg under sway).
pids=()
cleanup() {
  local index
  for ((index = ${#pids[@]} - 1; index >= 0; index--)); do
    kill -TERM -- "-${pids[index]}" 2>/dev/null || true
  done
  for index in "${!pids[@]}"; do
    wait "${pids[index]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

show_logs() {
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] || continue
    echo "---- $(basename "$log" .log) ----" >&2
    tail -n 40 "$log" >&2
  done
}

fail() {
  echo "run-under-wayland: $*" >&2
  show_logs
  exit 1
}

# Starts PROGRAM in a process group of its own, logging to NAME.log, and
# waits up to sixty seconds of wall-clock time (a busy machine starts programs
# slowly) for CHECK to pass.
#   start NAME "CHECK" PROGRAM [ARGUMENTS...]
start() {
  local name=$1 check=$2 pid
  shift 2
  setsid "$@" >>"$work/$name.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null; do
    if sh -c "$check" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.05
  done
  fail "$name did not start"
}

# Nothing of the caller's session is reached: its display, bus, runtime
# folder, home and desktop name.
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME XDG_DATA_HOME \
  XDG_STATE_HOME XDG_CACHE_HOME XDG_CONFIG_DIRS XDG_DATA_DIRS QT_QPA_PLATFORMTHEME
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_SESSION_TYPE=wayland
export XDG_CURRENT_DESKTOP=sway
export TINTORA_TEST_BACKGROUND="$background"

# A session bus of its own, on which nothing is started by name: each portal
# is started here instead.
bus_owns() {
  echo "dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
org.freedesktop.DBus.NameHasOwner string:$1 | grep -q 'boolean true'"
}
start bus "test -s '$work/bus'" \
  dbus-daemon --config-file="$here/../support/session-bus.conf" --nofork --nopidfile --print-address=3 3>"$work/bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

start pipewire "test -S '$XDG_RUNTIME_DIR/pipewire-0'" pipewire

# Without a display, sway draws the pointer into the picture itself, so every
# screenshot and colour pick would see the pointer under the point picked,
# where a desktop's hardware cursor stays out of them. So every cursor of the
# session (sway's, slurp's crosshair, Qt's) is one transparent pixel: an
# Xcursor file (header, one table entry, one 1x1 image of nominal size 24).
blank_cursor() {
  printf 'Xcur\x10\0\0\0\0\0\1\0\1\0\0\0'
  printf '\2\0\xfd\xff\x18\0\0\0\x1c\0\0\0'
  printf '\x24\0\0\0\2\0\xfd\xff\x18\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
  printf '\0\0\0\0'
}
mkdir -p "$work/icons/blank/cursors"
blank_cursor >"$work/icons/blank/cursors/left_ptr"
for name in default top_left_arrow left_arrow arrow crosshair cross tcross text xterm ibeam pointer hand hand1 \
  hand2 pointing_hand openhand grab closedhand grabbing dnd-none dnd-move dnd-copy dnd-link copy alias move \
  all-scroll fleur not-allowed forbidden no-drop crossed_circle wait watch progress left_ptr_watch help \
  question_arrow whats_this size_ver size_hor size_bdiag size_fdiag ns-resize ew-resize n-resize s-resize \
  e-resize w-resize ne-resize nw-resize se-resize sw-resize nesw-resize nwse-resize col-resize row-resize \
  split_h split_v sb_h_double_arrow sb_v_double_arrow h_double_arrow v_double_arrow top_side bottom_side \
  left_side right_side top_left_corner top_right_corner bottom_left_corner bottom_right_corner up-arrow \
  up_arrow center_ptr; do
  ln -s left_ptr "$work/icons/blank/cursors/$name"
done
export XCURSOR_PATH="$work/icons" XCURSOR_THEME=blank XCURSOR_SIZE=24

# The compositor, with a configuration of its own (no user's): windows float
# so that the background stays visible around them, and the bar is the tray.
# Once up, it writes its display and control socket names for this script.
cat >"$work/sway.conf" <<EOF
xwayland disable
output HEADLESS-1 resolution 1920x1080 position 0 0 background $background solid_color
for_window [app_id=".*"] floating enable
seat * xcursor_theme blank 24
bar {
  position top
  tray_output *
}
exec sh "$work/announce.sh" "$work/session"
EOF
# shellcheck disable=SC2016 # expanded by the shell sway runs it in
echo 'printf "%s\n%s\n" "$WAYLAND_DISPLAY" "$SWAYSOCK" >"$1.part" && mv "$1.part" "$1"' >"$work/announce.sh"
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  start sway "test -s '$work/session'" sway --config "$work/sway.conf"
WAYLAND_DISPLAY=$(sed -n 1p "$work/session")
SWAYSOCK=$(sed -n 2p "$work/session")
export WAYLAND_DISPLAY SWAYSOCK
# The tray host is there once the bar has taken the watcher's name, the
# background once swaybg has drawn its surface.
wait_until() {
  local what=$1 deadline=$((SECONDS + 60))
  shift
  while [ $SECONDS -lt $deadline ]; do
    if sh -c "$1" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.05
  done
  fail "$what"
}
wait_until "swaybar did not take the tray (org.kde.StatusNotifierWatcher); is it built with tray support?" \
  "$(bus_owns org.kde.StatusNotifierWatcher)"
printf 'default-timeout=0\nignore-timeout=1\n' >"$work/mako.conf"
start notifications "$(bus_owns org.freedesktop.Notifications)" mako --config "$work/mako.conf"
# A client binds the seat's keyboard and pointer only once the compositor has
# a device of each kind; a device plugged in just for one key or click would
# be gone before any client could take it. So, as a desktop has them, one of
# each stays plugged in for the whole session: a keyboard (wtype, waiting)
# and the pointer.
seat_has() {
  echo "swaymsg -t get_inputs | grep -q '\"type\": \"$1\"'"
}
command -v wtype >/dev/null 2>&1 || fail "wtype is missing (scripts/install-deps.sh installs it)"
start keyboard "$(seat_has keyboard)" wtype -s 2147483647
if [ -n "$pointer" ]; then
  start pointer "$(seat_has pointer)" "$pointer" hold
  export TINTORA_VIRTUAL_POINTER="$pointer"
  "$pointer" move 10 1070 || fail "the virtual pointer cannot move"
fi
# The background shows, also under the pointer: what a pick there reads.
background_bytes=$(echo "${background#\#}" | tr A-F a-f)
wait_until "the background does not show $background at 10,1070" \
  "test \"\$(grim -g '10,1070 1x1' -t ppm - | tail -c 3 | od -An -tx1 | tr -d ' \n')\" = $background_bytes"

# The portals: the permission store they keep answers in, the wlr back end
# (Screenshot and PickColor through grim and slurp), the gtk one (Access,
# which asks before a screenshot), and the front end that picks between them
# by XDG_CURRENT_DESKTOP.
start permission-store "$(bus_owns org.freedesktop.impl.portal.PermissionStore)" /usr/libexec/xdg-permission-store
start portal-wlr "$(bus_owns org.freedesktop.impl.portal.desktop.wlr)" /usr/libexec/xdg-desktop-portal-wlr
start portal-gtk "$(bus_owns org.freedesktop.impl.portal.desktop.gtk)" env GDK_BACKEND=wayland \
  /usr/libexec/xdg-desktop-portal-gtk
start portal "$(bus_owns org.freedesktop.portal.Desktop)" /usr/libexec/xdg-desktop-portal

export QT_QPA_PLATFORM=wayland
status=0
"$@" || status=$?
if [ $status -ne 0 ] && [ $status -ne 77 ]; then
  show_logs
fi
exit $status
