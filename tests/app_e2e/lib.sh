# Shared helpers of the program's terminal runs: each script runs korm in a
# tmux server of its own, in a directory of its own, types with send-keys,
# reads the screen with capture-pane and always kills its server. Source it
# with the program's path as $1.
set -u

KORM=$(realpath -- "${1:?usage: $0 <path to korm>}")
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed (apt-get install tmux)"
  exit 77
fi
if [ ! -x "$KORM" ]; then
  echo "FAIL: $KORM is not a program"
  exit 1
fi

SOCKET="korm-$(basename "$0" .sh)-$$"
WORKDIR=$(mktemp -d)
FAILED=0

t() { tmux -L "$SOCKET" "$@"; }
cleanup() {
  t kill-server >/dev/null 2>&1 || true
  rm -rf "$WORKDIR"
}
trap cleanup EXIT

# start [cols rows]: runs korm in a fresh session; the pane stays after it
# ends and then shows "korm exited rc=N".
start() {
  local cols=${1:-80} rows=${2:-25}
  t -f /dev/null new-session -d -x "$cols" -y "$rows" -c "$WORKDIR" \
    "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '$KORM'; echo \"korm exited rc=\$?\"; sleep 600"
}

screen() { t capture-pane -p; }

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

ok() { echo "ok: $*"; }

finish() {
  if [ "$FAILED" = 0 ]; then echo "PASS"; else echo "FAILED"; fi
  exit "$FAILED"
}
