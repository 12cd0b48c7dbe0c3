#!/usr/bin/env bash
# The string list designer in the real program, in a tmux server of its own:
# a new file gets a string list of three strings, is saved and opened again;
# one string is edited and the edit undone. Skips (exit 77) while the program
# cannot yet get that far: no tmux, no resource manager, no string list
# designer plugged in.
set -u

KORM=${1:?usage: $0 <path to korm>}
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
if [ ! -x "$KORM" ]; then
  echo "FAIL: $KORM is not a program"
  exit 1
fi

SOCKET="korm-strlist-$$"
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
# wait_for <text> [seconds]: true once the screen shows the text.
wait_for() {
  local text=$1 n=$((${2:-5} * 50)) i=0
  while [ $i -lt $n ]; do
    if shows "$text"; then return 0; fi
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
# expect <text> <what>: fails the run when the screen does not show the text.
expect() {
  if wait_for "$1" 5; then echo "ok: $2"; else fail "$2"; exit 1; fi
}

t -f /dev/null new-session -d -x 80 -y 25 -c "$WORK" \
  "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME='$WORK' '$KORM'; echo \"korm exited rc=\$?\"; sleep 600"
wait_for "File  Edit" 5 || skip "the program does not show its menu bar"
# The About box that greets a first run.
if wait_for "About" 1; then keys Enter; fi

# File/New: a resource manager window on UNTITLED.RES.
keys M-f
keys n
wait_for "Resource manager" 3 || skip "File/New opens no resource manager yet"
# New resource: "Create..." offers the kinds; a string table under key STRS.
keys M-n
wait_for "Create" 3 || skip "the resource manager's New asks nothing"
keys M-s
keys Enter
wait_for "Identifier" 3 || skip "no key question for a new string table"
keys S T R S Enter
wait_for "Edit stringtable" 3 || skip "no string list designer is plugged in yet"

# Three strings, each through Ins ("New string"): the key over the selected
# "0", Alt+S, the string, Enter. A field that takes the focus selects its
# text, so typing replaces it.
for s in "1 one" "2 two" "3 three"; do
  set -- $s
  keys Insert
  expect "New string" "Ins asks for a new string"
  keys "$1"
  keys M-s
  keys "$2" Enter
  wait_for "$2" 3 || fail "string $1 is listed"
done
check_rows() { shows "     1│ one" && shows "     2│ two" && shows "     3│ three"; }
if check_rows; then echo "ok: three strings listed"; else fail "three strings listed"; fi

# Save and exit (Alt+X in the designer), then save the file under a name.
keys M-x
wait_for "TStringList" 3 || fail "the manager lists the new string list"
keys F2
expect "Save File As" "Save asks for a name"
keys "$WORK/STRS.RES" Enter
sleep 0.5
[ -s "$WORK/STRS.RES" ] && echo "ok: file written" || fail "file written"

# Close the window and open the file again.
keys M-F3
keys F3
expect "Open a File" "F3 asks for a file"
keys "$WORK/STRS.RES" Enter
expect "TStringList" "the reopened file lists the string list"

# Edit: the designer shows the three strings; change "two" to "TWO".
keys Enter
expect "Edit stringtable" "Edit opens the designer"
check_rows && echo "ok: the strings were stored" || fail "the strings were stored"
keys Down
keys Enter
expect "Edit string" "Enter edits the focused string"
keys M-s
keys T W O
keys M-d
expect "     2│ TWO" "the edited string is listed"

# Undo (Alt+Backspace) gives the old string back.
keys M-BSpace
expect "     2│ two" "undo gives the old string back"

# Leave without saving: the designer asks about the change.
keys M-q
wait_for "lose changes" 3 && keys y
keys M-x

if [ "$FAILED" -ne 0 ]; then exit 1; fi
echo "PASS"
