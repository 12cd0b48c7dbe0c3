#!/usr/bin/env bash
# An idle program sleeps in its input wait: runs tvdemo in tmux for 10 idle
# seconds and reports the CPU time it used (goal: under 20 ms).
# Usage: bench/idle_cpu.sh [path to tvdemo] [seconds]
set -u
DEMO=${1:-build/tvdemo}
SECONDS_IDLE=${2:-10}
LIMIT_MS=20
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
SOCKET="tvdemo-idle-$$"
t() { tmux -L "$SOCKET" "$@"; }
cleanup() {
  local path
  path=$(t display -p '#{socket_path}' 2>/dev/null) ||
    path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
  t kill-server >/dev/null 2>&1 || true
  if [ -n "$path" ]; then rm -f "$path"; fi
}
trap cleanup EXIT

t -f /dev/null new-session -d -x 80 -y 25 "exec env TERM=tmux-256color LC_ALL=C.UTF-8 '$DEMO'"
sleep 1
pid=$(t display -p '#{pane_pid}')
cpu_ms() {  # user + system time of the process, in ms
  local stat
  stat=$(cat "/proc/$pid/stat") || return 1
  stat=${stat##*) }
  set -- $stat
  echo $(( (${12} + ${13}) * 1000 / $(getconf CLK_TCK) ))
}
start=$(cpu_ms) || { echo "FAIL: tvdemo is not running"; exit 1; }
sleep "$SECONDS_IDLE"
end=$(cpu_ms) || { echo "FAIL: tvdemo ended"; exit 1; }
used=$((end - start))
echo "idle_cpu: ${used} ms CPU in ${SECONDS_IDLE} s idle (limit ${LIMIT_MS} ms)"
[ "$used" -lt "$LIMIT_MS" ]
