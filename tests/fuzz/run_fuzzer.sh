#!/bin/sh
# Runs one libFuzzer target for SECONDS over its corpus directories: the first
# takes what the run finds; the others (seeds, regression inputs) are only
# read. Findings are written beside the first directory. An input counts as
# hanging after 120 s: the machine may be busy with other work.
# usage: run_fuzzer.sh FUZZER SECONDS WORK_DIR [CORPUS_DIR...]
set -e
fuzzer=$1 seconds=$2 work=$3
shift 3
mkdir -p "$work" "$work.findings"
dirs="$work"
for d in "$@"; do
  [ -d "$d" ] && dirs="$dirs $d"
done
# shellcheck disable=SC2086 # the directories are separate arguments
exec "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=120 -print_final_stats=1 \
  -artifact_prefix="$work.findings/" $dirs
