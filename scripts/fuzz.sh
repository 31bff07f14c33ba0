#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, from the seeds in
# fuzz/corpus/NAME (copied, so the repository's seeds stay as they are),
# and prints how many inputs each ran and whether it found anything. A
# finding leaves its input as BUILD_DIR/fuzz-findings/NAME/crash-* (or
# leak-*, timeout-*, oom-*) and makes the script fail.
#
#   scripts/fuzz.sh BUILD_DIR [SECONDS]
set -euo pipefail

build=$1
seconds=${2:-60}
repo=$(cd "$(dirname "$0")/.." && pwd)
work="$build/fuzz-work"
findings="$build/fuzz-findings"
mkdir -p "$work" "$findings"

failed=0
printf '%-20s %12s %10s  %s\n' target inputs "corpus" result
for target in "$build"/bin/fuzz_*; do
  name=${target##*/fuzz_}
  corpus="$work/$name"
  mkdir -p "$corpus" "$findings/$name"
  cp -n "$repo/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  log="$work/$name.log"
  # Inputs up to 64 KiB, 10 s per input, 2 GiB of memory at most.
  if "$target" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$findings/$name/" >"$log" 2>&1; then
    result=clean
  else
    result="FOUND (see $log and $findings/$name/)"
    failed=1
  fi
  runs=$(awk '/stat::number_of_executed_units/ { print $NF }' "$log" | tail -n1)
  printf '%-20s %12s %10s  %s\n' "$name" "${runs:-?}" "$(ls "$corpus" | wc -l)" "$result"
done
exit $failed
