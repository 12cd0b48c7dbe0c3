#!/usr/bin/env bash
# Start-up and idle costs of the real program, each against its goal:
#   first screen   time from exec to the About dialog on the terminal  < 10 ms
#   start + quit   CPU time of a run that starts, closes About, quits  < 10 ms
#   resident size  after start-up                                      < 8 MB
#   idle CPU       10 seconds idle with the clock running              < 20 ms
#   menu move      bytes sent when the menu highlight moves one item   < 70
# The first three run korm on a pseudo terminal of its own (startup_pty.py:
# timed from exec, CPU from the kernel's accounting of the child); the others
# run it in tmux, with /proc for the CPU time and pipe-pane for the bytes.
# Each figure is the best of a few runs.
# Usage: bench/startup.sh [path to korm] [idle seconds]
set -u
KORM=$(realpath -- "${1:-build/korm}") || { echo "FAIL: no program at ${1:-build/korm}"; exit 1; }
IDLE_SECONDS=${2:-10}
RUNS=5
STATUS=0
for tool in python3 tmux; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
WORKDIR=$(mktemp -d)
SOCKET="korm-startup-$$"
t() { tmux -L "$SOCKET" "$@"; }
# The server's socket goes too: tmux leaves it behind.
cleanup() {
  local path
  path=$(t display -p '#{socket_path}' 2>/dev/null) ||
    path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
  t kill-server >/dev/null 2>&1 || true
  if [ -n "$path" ]; then rm -f "$path"; fi
  rm -rf "$WORKDIR"
}
trap cleanup EXIT

report() {  # report <name> <value> <limit> <unit>
  local verdict=ok
  if ! python3 -c "import sys; sys.exit(0 if float('$2') < float('$3') else 1)"; then
    verdict=FAIL
    STATUS=1
  fi
  printf '%-14s %10s %-3s (goal < %s %s) %s\n' "$1" "$2" "$4" "$3" "$4" "$verdict"
}

# ---- first screen, start + quit, resident size: a pty of our own ----
HERE=$(dirname "$(realpath -- "$0")")
read -r first cpu rss < <(cd "$WORKDIR" && python3 "$HERE/startup_pty.py" "$KORM" "$RUNS")
if [ "$first" = nan ]; then
  echo "FAIL: the About dialog never showed"
  exit 1
fi
report "first screen" "$first" 10 ms
report "start + quit" "$cpu" 10 ms
report "resident size" "$rss" 8 MB

# ---- idle CPU and the menu move: tmux ----
t -f /dev/null new-session -d -x 80 -y 25 -c "$WORKDIR" \
  "exec env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '$KORM'"
for _ in $(seq 250); do
  t capture-pane -p | grep -qF "Version 2.11" && break
  sleep 0.02
done
t send-keys Enter
sleep 0.3
pid=$(t display -p '#{pane_pid}')
cpu_ns() { cut -d' ' -f1 "/proc/$pid/schedstat"; }  # time on the CPU, in ns
before=$(cpu_ns) || { echo "FAIL: korm is not running"; exit 1; }
sleep "$IDLE_SECONDS"
after=$(cpu_ns) || { echo "FAIL: korm ended"; exit 1; }
report "idle CPU" "$(python3 -c "print(f'{($after - $before) / 1e6:.1f}')")" \
  "$(python3 -c "print(20 * $IDLE_SECONDS / 10)")" ms

# The highlight moves down the File menu. The move itself is what the menu
# rows get; the new hint in the status line (and a clock or free-memory tick
# that falls into the window) is counted apart.
t send-keys M-f
sleep 0.3
best=999999
hint=0
for _ in $(seq "$RUNS"); do
  : > "$WORKDIR/move.bytes"
  t pipe-pane -O "cat >> '$WORKDIR/move.bytes'"
  sleep 0.1
  t send-keys Down
  sleep 0.2
  t pipe-pane
  sleep 0.05
  read -r m h < <(python3 "$HERE/startup_pty.py" --rows "$WORKDIR/move.bytes")
  if [ "$m" -gt 0 ] && [ "$m" -lt "$best" ]; then best=$m; hint=$h; fi
done
report "menu move" "$best" 70 bytes
echo "               (and $hint bytes of the new hint in the status line)"
t send-keys Escape Escape M-x
exit $STATUS
