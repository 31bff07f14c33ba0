#!/usr/bin/env bash
# Start-up time and memory of the desktop app against a bare Qt Widgets
# window built with the same flags (bench/bareqtwindow.cpp), and one that
# shows a few lines of text (bench/textqtwindow.cpp), measured as
# bench-method.md says: Xvfb 1920x1080x24 with openbox and a session bus, a
# fresh empty HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR (0700, on tmpfs, so no
# running Tintora is reached) per run; launch until a visible window of the
# process exists (polled every 10 ms with xdotool), VmRSS 1.5 s after that.
# One warm-up of each, then RUNS rounds alternating Tintora, the Tintora of
# OTHER_BUILD_DIR when given (an earlier build, to compare before and after in
# one run), the window with text and the bare window; medians and ratios.
#
#   bench/desktop-startup.sh [BUILD_DIR] [RUNS] [OTHER_BUILD_DIR]
set -euo pipefail

build=${1:-build}
app=$(realpath "$build/bin/tintora")
bare=$(realpath "$build/bin/tintora_bareqtwindow")
text=$(realpath "$build/bin/tintora_textqtwindow")
runs=${2:-7}
other=${3:+$(realpath "$3/bin/tintora")}

work=$(mktemp -d)
runtime_base=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work" "$runtime_base"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
# An X session of its own, also when started from a Wayland desktop.
export XDG_SESSION_TYPE=x11
unset WAYLAND_DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
# A desktop session has a bus; without one Qt starts a bus launcher each time.
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
pids+=("$(head -n1 "$work/bus.pid")")

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Context switches of every thread of a process so far.
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { s += $2 } END { print s }'; }

# CPU time every thread of a process has used so far, in ms: on these
# shared machines it varies far less than wall time, as it leaves out the
# time the process waited for a processor.
cpu_time() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.1f", s / 1e6 }'; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure PROGRAM LABEL: one launch; prints "MS KB" and, for the last
# Tintora round, leaves the idle wake-ups in $idle_wakeups.
launches=0
measure() {
  local program=$1 label=$2 idle=${3:-}
  launches=$((launches + 1))
  local home="$work/home$launches" runtime="$runtime_base/run$launches"
  mkdir -p "$home/.config" "$runtime"
  chmod 700 "$runtime"
  local start pid elapsed rss_kb before
  start=$(now_ms)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$runtime" "$program" >"$work/$label$launches.log" 2>&1 &
  pid=$!
  until [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "desktop-startup: $label ended before showing a window:" >&2
      cat "$work/$label$launches.log" >&2
      exit 1
    fi
    sleep 0.01
  done
  elapsed=$(( $(now_ms) - start ))
  cpu_ms=$(cpu_time "$pid")
  sleep 1.5
  rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  if [ -n "$idle" ]; then
    # Idle: nothing may wake the process while nobody uses it.
    before=$(switches "$pid")
    sleep 5
    idle_wakeups=$(( $(switches "$pid") - before ))
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  last="$elapsed $rss_kb $cpu_ms"
}

programs=("$app")
labels=("Tintora ($build)")
[ -n "$other" ] && programs+=("$other") && labels+=("Tintora (${3})")
programs+=("$text" "$bare")
labels+=("Qt window with text" "bare Qt window")
count=${#programs[@]}

for i in $(seq 0 $((count - 1))); do measure "${programs[$i]}" "w$i" >/dev/null; done
declare -A times=() memories=() cpus=()
for run in $(seq "$runs"); do
  line="round $run:"
  for i in $(seq 0 $((count - 1))); do
    # The idle count is taken on this build's Tintora in the last round.
    measure "${programs[$i]}" "p$i" $([ "$run" -eq "$runs" ] && [ "$i" -eq 0 ] && echo idle)
    read -r ms kb cpu <<<"$last"
    times[$i]+="$ms "
    memories[$i]+="$kb "
    cpus[$i]+="$cpu "
    line+=" ${labels[$i]} $ms ms (CPU $cpu ms) $(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }') MB;"
  done
  echo "$line"
done

bare_index=$((count - 1))
bare_ms=$(printf '%s\n' ${times[$bare_index]} | median)
bare_mb=$(printf '%s\n' ${memories[$bare_index]} | median | awk '{ printf "%.1f", $1 / 1024 }')
echo
bare_cpu=$(printf '%s\n' ${cpus[$bare_index]} | median)
printf '%-34s %12s %14s %12s %24s\n' "median of $runs" "first window" "CPU until then" "resident" "against bare (wall, CPU)"
for i in $(seq 0 $((count - 1))); do
  ms=$(printf '%s\n' ${times[$i]} | median)
  cpu=$(printf '%s\n' ${cpus[$i]} | median)
  mb=$(printf '%s\n' ${memories[$i]} | median | awk '{ printf "%.1f", $1 / 1024 }')
  printf '%-34s %9s ms %11s ms %9s MB   %5.2fx %5.2fx %+5.1f MB\n' "${labels[$i]}" "$ms" "$cpu" "$mb" \
    "$(awk -v a="$ms" -v b="$bare_ms" 'BEGIN { print a / b }')" \
    "$(awk -v a="$cpu" -v b="$bare_cpu" 'BEGIN { print a / b }')" \
    "$(awk -v a="$mb" -v b="$bare_mb" 'BEGIN { print a - b }')"
done
echo "Wake-ups in 5 s of idling after start-up: $idle_wakeups"
echo "Goals: first window within 1.2x the bare window, resident within its plus 8 MB."
