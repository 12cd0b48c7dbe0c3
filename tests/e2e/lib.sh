# Shared helpers of the terminal runs: each script runs tvdemo in a tmux
# server of its own, types with send-keys, reads the screen with capture-pane
# and always kills its server. Source it with the demo's path as $1.
set -u

DEMO=${1:?usage: $0 <path to tvdemo>}
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed (apt-get install tmux)"
  exit 77
fi
if [ ! -x "$DEMO" ]; then
  echo "FAIL: $DEMO is not a program"
  exit 1
fi

SOCKET="tvdemo-$(basename "$0" .sh)-$$"
FAILED=0

t() { tmux -L "$SOCKET" "$@"; }
# The server's socket goes too: tmux leaves it behind.
cleanup() {
  local path
  path=$(t display -p '#{socket_path}' 2>/dev/null) ||
    path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
  t kill-server >/dev/null 2>&1 || true
  if [ -n "$path" ]; then rm -f "$path"; fi
}
trap cleanup EXIT

# start [cols rows [VAR=value...]]: runs the demo in a fresh session; the pane
# stays after the demo ends and then shows "tvdemo exited rc=N".
start() {
  local cols=${1:-80} rows=${2:-25}
  shift 2 2>/dev/null || shift $#
  t -f /dev/null new-session -d -x "$cols" -y "$rows" \
    "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 $* '$DEMO'; echo \"tvdemo exited rc=\$?\"; sleep 600"
  wait_for "Alt+X Exit" 5
}

screen() { t capture-pane -p; }
shows() { screen | grep -qF -- "$1"; }
not_shows() { ! shows "$1"; }
screen_colours() { t capture-pane -p -e; }
flags() { t display -p "$1"; }
demo_pid() { pgrep -P "$(t display -p '#{pane_pid}')" | head -1; }

# wait_for <fixed text> [seconds]: polls the screen until it shows the text.
wait_for() {
  local text=$1 limit=${2:-5} i=0
  local n=$((limit * 50))
  while [ $i -lt $n ]; do
    if screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.02
    i=$((i + 1))
  done
  fail "the screen never showed \"$text\""
  return 1
}

# wait_gone <fixed text> [seconds]
wait_gone() {
  local text=$1 limit=${2:-5} i=0
  local n=$((limit * 50))
  while [ $i -lt $n ]; do
    if ! screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.02
    i=$((i + 1))
  done
  fail "the screen still shows \"$text\""
  return 1
}

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  screen
  echo "----------------"
  FAILED=1
}

check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# An SGR mouse report: sgr_mouse <button code> <column> <row> [M|m], 0-based.
sgr_mouse() {
  local report
  report=$(printf '\033[<%d;%d;%d%s' "$1" $(($2 + 1)) $(($3 + 1)) "${4:-M}")
  t send-keys -H $(printf '%s' "$report" | od -An -tx1)
}

finish() {
  if [ "$FAILED" -ne 0 ]; then exit 1; fi
  echo "PASS"
  exit 0
}
