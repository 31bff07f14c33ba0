#!/usr/bin/env bash
# Resident memory of the desktop app on Wayland against the window with text
# (bench/textqtwindow.cpp), measured as bench-method.md says for X11 but in
# the tests' private headless sway session (tests/wayland/run-under-wayland.sh):
# a fresh HOME and XDG_CONFIG_HOME per run, VmRSS 1.5 s after the compositor
# has the process's window. RUNS rounds alternating the two, after one
# warm-up of each; medians. The X11 figures come from desktop-startup.sh.
#
#   bench/wayland-memory.sh [BUILD_DIR] [RUNS]
set -euo pipefail

if [ -z "${WAYLAND_DISPLAY:-}" ]; then
  here=$(cd "$(dirname "$0")" && pwd)
  exec "$here/../tests/wayland/run-under-wayland.sh" "$here/wayland-memory.sh" "$(realpath "${1:-build}")" "${2:-5}"
fi

build=$1
runs=$2
app="$build/bin/tintora"
text="$build/bin/tintora_textqtwindow"

# Prints the VmRSS of one start, in kB.
measure() {
  local home pid
  home=$(mktemp -d)
  HOME=$home XDG_CONFIG_HOME=$home "$1" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1000); do
    swaymsg -t get_tree 2>/dev/null | grep -q "\"pid\": $pid," && break
    sleep 0.01
  done
  sleep 1.5
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

measure "$app" >/dev/null
measure "$text" >/dev/null
app_kb=()
text_kb=()
for _ in $(seq "$runs"); do
  app_kb+=("$(measure "$app")")
  text_kb+=("$(measure "$text")")
done
app_median=$(printf '%s\n' "${app_kb[@]}" | median)
text_median=$(printf '%s\n' "${text_kb[@]}" | median)
echo "Wayland resident memory, median of $runs (1.5 s after the window shows):"
printf '  Tintora           %6d kB  (%s)\n' "$app_median" "${app_kb[*]}"
printf '  window with text  %6d kB  (%s)\n' "$text_median" "${text_kb[*]}"
