# Shared helpers of the program's terminal runs: each run of korm has a tmux
# server of its own and works in a scratch directory ($WORK, also its HOME);
# scripts type with send-keys, read the screen with capture-pane, and the
# last server and its socket always go at exit. Source it with the program's
# path as $1; further arguments stay the script's. Settings, made before
# sourcing: WAIT_SECONDS (default time of wait_for, 5) and KEY_PAUSE (seconds
# after each keys, 0).
set -u

KORM=$(realpath -- "${1:?usage: $0 <path to korm> ...}")
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed (apt-get install tmux)"
  exit 77
fi
if [ ! -x "$KORM" ]; then
  echo "FAIL: $KORM is not a program"
  exit 1
fi

WAIT_SECONDS=${WAIT_SECONDS:-5}
KEY_PAUSE=${KEY_PAUSE:-0}
RUNS=0
SOCKET="korm-$(basename "$0" .sh)-$$-$RUNS"
WORK=$(mktemp -d)
FAILED=0

t() { tmux -L "$SOCKET" "$@"; }
# Ends the server of the last run and removes its socket (tmux leaves it).
stop() {
  local path
  path=$(t display -p '#{socket_path}' 2>/dev/null) ||
    path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
  t kill-server >/dev/null 2>&1 || true
  if [ -n "$path" ]; then rm -f "$path"; fi
}
cleanup() {
  stop
  rm -rf "$WORK"
}
trap cleanup EXIT

# start [cols rows]: runs korm in a fresh server, after ending the one before;
# the pane stays after korm ends and then shows "korm exited rc=N".
start() {
  local cols=${1:-80} rows=${2:-25}
  stop
  RUNS=$((RUNS + 1))
  SOCKET="korm-$(basename "$0" .sh)-$$-$RUNS"
  t -f /dev/null new-session -d -x "$cols" -y "$rows" -c "$WORK" \
    "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME='$WORK' '$KORM'; echo \"korm exited rc=\$?\"; sleep 600"
}

screen() { t capture-pane -p; }
shows() { screen | grep -qF -- "$1"; }
keys() {
  t send-keys "$@"
  if [ "$KEY_PAUSE" != 0 ]; then sleep "$KEY_PAUSE"; fi
}

# appears <fixed text> [seconds]: true once the screen shows the text.
appears() {
  local text=$1 n=$((${2:-$WAIT_SECONDS} * 50)) i=0
  while [ $i -lt $n ]; do
    if shows "$text"; then return 0; fi
    sleep 0.02
    i=$((i + 1))
  done
  return 1
}

# disappears <fixed text> [seconds]: true once the screen no longer shows it.
disappears() {
  local text=$1 n=$((${2:-$WAIT_SECONDS} * 50)) i=0
  while [ $i -lt $n ]; do
    if ! shows "$text"; then return 0; fi
    sleep 0.02
    i=$((i + 1))
  done
  return 1
}

# wait_for and wait_gone are appears and disappears that fail the run when
# the screen never gets there.
wait_for() { appears "$@" || { fail "the screen never showed \"$1\""; return 1; }; }
wait_gone() { disappears "$@" || { fail "the screen still shows \"$1\""; return 1; }; }

print_screen() {
  echo "---- screen ----"
  screen
  echo "----------------"
}

fail() {
  echo "FAIL: $*"
  print_screen
  FAILED=1
}

# skip <why>: the program cannot get that far yet; ends the run with 77.
skip() {
  echo "SKIP: $*"
  print_screen
  exit 77
}

ok() { echo "ok: $*"; }

# expect <text> <what>: ends the run as failed when the text does not appear.
expect() {
  if appears "$1" 5; then ok "$2"; else
    fail "$2"
    exit 1
  fi
}

# real_file <kormres> <resource file>: for scripts run as <script> <korm>
# <kormres> <resource file>, with the script's arguments after the first:
# sets KORMRES and FIXTURE, and skips the run (77) when the file is missing.
real_file() {
  KORMRES=${1:?usage: $0 <korm> <kormres> <resource file>}
  FIXTURE=${2:?usage: $0 <korm> <kormres> <resource file>}
  if [ ! -f "$FIXTURE" ]; then
    echo "SKIP: no fixture $FIXTURE"
    exit 77
  fi
}

# open_desktop: after start, ends the run as failed unless the program shows
# its menu bar, and closes the About box that greets a first run.
open_desktop() {
  expect "File  Edit" "the program shows its menu bar"
  if appears "About" 1; then keys Enter; fi
}

# new_resource: on the desktop, File/New opens a resource manager on a new
# file and its New asks what to create; the kind is the caller's to choose.
new_resource() {
  keys M-f
  keys n
  expect "Resource manager" "File/New opens a resource manager"
  keys M-n
  expect "Create" "New asks what to create"
}

# open_resource_file <path> <text>: on the desktop that start showed, opens
# the file with F3 and ends the run as failed unless its window shows text.
open_resource_file() {
  appears "File  Edit" 5 || fail "the program shows its menu bar"
  if appears "About" 1; then keys Enter; fi
  keys F3
  expect "Open a File" "F3 asks for a file"
  keys C-y
  keys "$1" Enter
  expect "$2" "the file's resources are listed"
}

finish() {
  if [ "$FAILED" = 0 ]; then echo "PASS"; else echo "FAILED"; fi
  exit "$FAILED"
}
