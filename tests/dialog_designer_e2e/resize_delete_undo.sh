#!/usr/bin/env bash
# The dialog designer in the real program, in a tmux server of its own: a
# dialog of a real resource file is opened, one control is widened with the
# keyboard, another is deleted and the deletion undone, the designer is left
# with Save and exit and the file saved; kormres dump then shows the new width
# and every other field as it was. The manager's undo and redo of the edit
# run on the way.
KEY_PAUSE=0.1
. "$(dirname "$0")/../app_e2e/lib.sh"
real_file "${@:2}"

cp "$FIXTURE" "$WORK/TVFM.RES"
"$KORMRES" dump "$WORK/TVFM.RES" SearchDialog >"$WORK/before.txt" || { echo "FAIL: dump"; exit 1; }

start
open_resource_file "$WORK/TVFM.RES" "SearchDialog"

# SearchDialog is the third key from the end; Enter edits it.
keys End Up Up
keys Enter
expect "Search Criteria" "Edit opens the dialog in the designer"
expect "Alt-X" "the designer's status line is shown"

# The input line "File mask" is current (tab number 1); Tab goes to its
# label, Ctrl+Enter (Ctrl+J) starts a keyboard move, Shift+Right three times
# widens the label, Enter ends.
keys Tab
keys C-j
keys S-Right S-Right S-Right
keys Enter
# Back to the input line and delete it; Alt+Backspace puts it back.
keys BTab
keys DC
sleep 0.3
keys M-BSpace
sleep 0.3

# Save and exit; the manager records the edit: undo, redo.
keys M-x
disappears "Search Criteria" 3 || fail "Alt+X leaves the designer"
keys M-BSpace
expect "is undone" "the manager undoes the edit"
keys C-h
expect "is redone" "the manager redoes the edit"
keys F2
sleep 0.8

"$KORMRES" dump "$WORK/TVFM.RES" SearchDialog >"$WORK/after.txt" || fail "dump after saving"
changes=$(diff "$WORK/before.txt" "$WORK/after.txt" | grep '^[<>]')
expected=$(printf '%s\n' "<     Size: (18, 1)" ">     Size: (21, 1)")
if [ "$changes" = "$expected" ]; then
  ok "only the label's width changed"
else
  echo "$changes"
  fail "only the label's width changed"
fi
"$KORMRES" dump "$WORK/TVFM.RES" SearchDialog | grep -q 'Text: "~F~ile mask"' || fail "the label is there"

keys M-x
finish
