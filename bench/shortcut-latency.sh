#!/usr/bin/env bash
# Pick latency as a user sees it, on a private 1920x1080 Xvfb with openbox (the
# measuring setup of every desktop figure): Tintora runs, the probe presses its
# pick shortcut through XTest and times, from the key's release, the magnifier
# window mapped and the first change of the pixels around the pointer (the loupe
# drawn). Given a second build folder (the build before a change), both run at
# once with their own shortcuts and the probe presses them in turn, so both
# figures come from the same minutes of the same machine.
#
#   bench/shortcut-latency.sh [BUILD_DIR [BASE_BUILD_DIR]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --on-server ]; then
  # Inside the X server's session: --on-server PROBE (LABEL APP COMBINATION)...
  probe=$2
  shift 2
  work=$(mktemp -d)
  pids=()
  stop() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
  }
  trap stop EXIT
  probed=()
  while [ $# -ge 3 ]; do
    label=$1 app=$2 combination=$3
    shift 3
    # A home of its own each: settings, and the runtime folder that makes
    # each a separate running Tintora.
    home=$work/$label
    mkdir -p "$home/config" "$home/runtime"
    chmod 700 "$home/runtime"
    as_user=(env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime")
    "${as_user[@]}" "$app" shortcuts set foregroundColor "$combination" >/dev/null
    "${as_user[@]}" "$app" >"$work/$label.log" 2>&1 &
    pids+=($!)
    probed+=("$label=${combination,,}")
  done
  "$probe" "${probed[@]}"
  exit
fi

build=${1:-build}
programs=(new "$build/bin/tintora" Ctrl+Alt+P)
if [ -n "${2:-}" ]; then
  programs+=(base "$2/bin/tintora" Ctrl+Alt+O)
fi
echo "load: $(uptime)"
QT_QPA_PLATFORM=xcb "$here/../tests/x11/run-under-x11.sh" "$0" --on-server "$build/bin/tintora_picklatency" \
  "${programs[@]}"
