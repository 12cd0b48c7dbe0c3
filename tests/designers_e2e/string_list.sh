#!/usr/bin/env bash
# The string list designer in the real program, in a tmux server of its own:
# a new file gets a string list of three strings, is saved and opened again;
# one string is edited and the edit undone. Only a missing tmux skips (exit
# 77).
KEY_PAUSE=0.1
. "$(dirname "$0")/../app_e2e/lib.sh"

start
open_desktop

# File/New: a resource manager window on UNTITLED.RES, whose New offers the
# kinds; a string table under key STRS.
new_resource
keys M-s
keys Enter
expect "Identifier" "a new string table asks for its key"
keys S T R S Enter
expect "Edit stringtable" "the string list designer opens"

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
  appears "$2" 3 || fail "string $1 is listed"
done
check_rows() { shows "     1│ one" && shows "     2│ two" && shows "     3│ three"; }
if check_rows; then echo "ok: three strings listed"; else fail "three strings listed"; fi

# Save and exit (Alt+X in the designer), then save the file under a name.
keys M-x
appears "TStringList" 3 || fail "the manager lists the new string list"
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
appears "lose changes" 3 && keys y
keys M-x

finish
