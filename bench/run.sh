#!/usr/bin/env bash
# Runs Tintora's benchmarks against a build folder (default: build).
set -euo pipefail
build=${1:-build}
"$build/bin/tintora_corebench"
# Sign-in against a fresh local backend (starts and stops its own cluster).
"$build/bin/tintora_backendbench"
# 50 clients signing in, selecting and upserting at once against a fresh local backend.
"$build/bin/tintora_backendloadbench"
# Shortcut release to the magnifier mapped and its loupe drawn, on a private X server.
"$(dirname "$0")/shortcut-latency.sh" "$build"
# One pick to every open view repainted, on a private X server.
"$(dirname "$0")/pick-repaint.sh" "$build"
# Desktop app start-up and memory, on a private X server.
"$(dirname "$0")/desktop-startup.sh" "$build"
# Desktop app memory on Wayland, in a private headless sway session.
"$(dirname "$0")/wayland-memory.sh" "$build"
