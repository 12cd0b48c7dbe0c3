#!/bin/sh
# Runs every fuzz target of a fuzz build for SECONDS at the same time, with
# the address and undefined-behaviour sanitizers the build has, at low
# priority, then reports each target's executions and findings.
# usage: run_long.sh BUILD_DIR SECONDS
set -u
build=$1 seconds=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
logs="$build/fuzz-long"
mkdir -p "$logs"
for fuzzer in "$build"/fuzzers/*_fuzzer; do
  name=$(basename "$fuzzer")
  rm -rf "$build/fuzz-work/$name.findings"
  nice -n 10 "$source_dir/tests/fuzz/run_fuzzer.sh" "$fuzzer" "$seconds" \
    "$build/fuzz-work/$name" "$build/fuzz-seeds/$name" "$source_dir/tests/fuzz/corpus/$name" \
    >"$logs/$name.log" 2>&1 &
done
wait
status=0
printf '%-24s %14s %9s %6s\n' target executions findings slow
for fuzzer in "$build"/fuzzers/*_fuzzer; do
  name=$(basename "$fuzzer")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -n 1)
  # Crashes, time-outs, memory exhaustion and leaks are findings; inputs that
  # were merely slow are listed apart.
  found=$(find "$build/fuzz-work/$name.findings" -type f ! -name 'slow-unit-*' 2>/dev/null | wc -l)
  slow=$(find "$build/fuzz-work/$name.findings" -type f -name 'slow-unit-*' 2>/dev/null | wc -l)
  printf '%-24s %14s %9s %6s\n' "$name" "${runs:-?}" "$found" "$slow"
  [ "$found" -eq 0 ] && [ -n "$runs" ] || status=1
done
echo "logs in $logs, findings in $build/fuzz-work/*.findings"
exit $status
