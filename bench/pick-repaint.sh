#!/usr/bin/env bash
# One pick to every open view repainted, on a private 1920x1080 Xvfb with
# openbox and a tray. Usage: bench/pick-repaint.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
QT_QPA_PLATFORM=xcb "$here/../tests/x11/run-under-x11.sh" "$build/bin/tintora_pickbench"
