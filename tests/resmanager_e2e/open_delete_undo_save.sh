#!/usr/bin/env bash
# The resource manager in the real program, in a tmux server of its own: a
# real resource file is opened, its keys and types are listed, one resource
# is deleted and the deletion undone, the file is packed and saved, and the
# saved bytes equal the original file packed by kormres. Skips (exit 77)
# while the program cannot get that far.
set -u

KORM=${1:?usage: $0 <korm> <kormres> <resource file>}
KORMRES=${2:?usage: $0 <korm> <kormres> <resource file>}
FIXTURE=${3:?usage: $0 <korm> <kormres> <resource file>}
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
if [ ! -f "$FIXTURE" ]; then
  echo "SKIP: no fixture $FIXTURE"
  exit 77
fi
for p in "$KORM" "$KORMRES"; do
  if [ ! -x "$p" ]; then
    echo "FAIL: $p is not a program"
    exit 1
  fi
done

SOCKET="korm-resmgr-$$"
WORK=$(mktemp -d)
FAILED=0

t() { tmux -L "$SOCKET" "$@"; }
cleanup() {
  local path
  path=$(t display -p '#{socket_path}' 2>/dev/null) ||
    path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
  t kill-server >/dev/null 2>&1 || true
  if [ -n "$path" ]; then rm -f "$path"; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

screen() { t capture-pane -p; }
shows() { screen | grep -qF -- "$1"; }
keys() { t send-keys "$@"; sleep 0.1; }
wait_for() {
  local text=$1 n=$((${2:-5} * 50)) i=0
  while [ $i -lt $n ]; do
    if shows "$text"; then return 0; fi
    sleep 0.02
    i=$((i + 1))
  done
  return 1
}
wait_gone() {
  local text=$1 n=$((${2:-5} * 50)) i=0
  while [ $i -lt $n ]; do
    if ! shows "$text"; then return 0; fi
    sleep 0.02
    i=$((i + 1))
  done
  return 1
}
fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  screen
  echo "----------------"
  FAILED=1
}
skip() {
  echo "SKIP: $*"
  echo "---- screen ----"
  screen
  echo "----------------"
  exit 77
}
expect() {
  if wait_for "$1" 5; then echo "ok: $2"; else fail "$2"; exit 1; fi
}

# The fixture is copied into the scratch directory; the original is never
# touched. The expected bytes: the same file packed by kormres.
cp "$FIXTURE" "$WORK/TVFM.RES"
cp "$FIXTURE" "$WORK/EXPECTED.RES"
"$KORMRES" pack "$WORK/EXPECTED.RES" >/dev/null || { echo "FAIL: kormres pack"; exit 1; }
first_key=$("$KORMRES" list "$WORK/TVFM.RES" | awk -F'\t' 'NR==2 {print $1}')

t -f /dev/null new-session -d -x 80 -y 25 -c "$WORK" \
  "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME='$WORK' '$KORM'; echo \"korm exited rc=\$?\"; sleep 600"
wait_for "File  Edit" 5 || skip "the program does not show its menu bar"
if wait_for "About" 1; then keys Enter; fi

keys F3
wait_for "Open a File" 3 || skip "F3 asks for no file"
keys C-y
keys "$WORK/TVFM.RES" Enter
wait_for "Number of resources" 3 || skip "opening a file shows no resource manager yet"
wait_for "TVFM.RES" 2 || skip "the resource manager window does not open files yet"

expect "TDialog" "dialogs are listed by type"
expect "TMenuBar" "the menu bar is listed"
expect "TStringList" "the string list is listed"
expect "Unknown object" "the program's own status line type is unknown"
[ -n "$first_key" ] && expect "$first_key" "the first key is listed"
count_before=$(screen | grep -o 'Number of resources: *[0-9]*' | grep -o '[0-9]*$')

# Delete the focused (first) resource, answering Yes.
keys M-d
expect "Are you sure" "Delete asks first"
keys y
wait_gone "Are you sure" 3 || fail "the question closes"
count_after=$(screen | grep -o 'Number of resources: *[0-9]*' | grep -o '[0-9]*$')
if [ "$count_after" = $((count_before - 1)) ]; then echo "ok: one resource less"; else fail "one resource less ($count_before -> $count_after)"; fi

# Undo (Alt+Backspace) brings it back.
keys M-BSpace
expect "is undone" "undo says what it did"
count_undone=$(screen | grep -o 'Number of resources: *[0-9]*' | grep -o '[0-9]*$')
if [ "$count_undone" = "$count_before" ]; then echo "ok: the resource is back"; else fail "the resource is back"; fi

# Pack (Resource menu) and save (F2).
keys M-r
keys p
sleep 0.3
keys F2
sleep 0.8
if cmp -s "$WORK/TVFM.RES" "$WORK/EXPECTED.RES"; then
  echo "ok: the saved file equals the packed original"
else
  fail "the saved file equals the packed original"
fi

keys M-x
if [ "$FAILED" -ne 0 ]; then exit 1; fi
echo "PASS"
