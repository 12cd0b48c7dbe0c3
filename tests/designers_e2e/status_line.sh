#!/usr/bin/env bash
# The status line designer in the real program, in a tmux server of its own:
# a new status line gets two definitions with an item each; one definition is
# moved to the front and the move undone; Test shows the definition of a typed
# help context on the bottom line and its key fires nothing; the file is saved
# and kormres dumps the stored record. Only a missing tmux skips (exit 77).
KEY_PAUSE=0.1
. "$(dirname "$0")/../app_e2e/lib.sh"
KORMRES=$(realpath -- "${2:?usage: $0 <korm> <kormres>}")

start
open_desktop

# File/New, then a new status line under key SL.
new_resource
keys Down Down Down Enter
expect "Identifier" "a key is asked for the new status line"
keys S L Enter
expect "Edit statusline" "the status line designer opens"
expect "  StatusLine" "a new line shows only the header row"

# new_def MIN MAX: "~N~ew" in the definitions list, after the focused row.
new_def() {
  keys M-f M-n
  expect "Edit status definition" "New asks for a definition"
  keys "$1" Tab "$2" Enter
}
# new_item COMMAND KEYCODE TEXT: "~N~ew" in the items list.
new_item() {
  keys M-i M-n
  expect "Edit status item" "New in the items list asks for an item"
  keys "$1" M-y "$2" M-t "$3" Enter
}
new_def 0 9999
new_item 1 '$2D00' '~Alt-X~ Exit'
expect "cmQuit    │kbAltX    │~Alt-X~ Exit" "the item shows its constants by name"
new_def 10000 10005
new_item 10 '$3C00' '~F2~ Ten'
expect "cmOk      │kbF2      │~F2~ Ten" "the second item is listed"
rows_in_order() { screen | grep -A1 -F -- "$1" | tail -1 | grep -qF -- "$2"; }
# eventually <command...>: true once the command succeeds (within 5 seconds).
eventually() {
  local i=0
  while [ $i -lt 250 ]; do
    if "$@"; then return 0; fi
    sleep 0.02
    i=$((i + 1))
  done
  return 1
}
eventually rows_in_order "StatusLine" "0    │9999" && ok "definitions in order" ||
  fail "definitions in order"

# Move 10000..10005 after the header row: it goes first; Undo puts it back.
keys M-f Down M-m
keys Up M-k
eventually rows_in_order "StatusLine" "10000│10005" && ok "the moved definition is first" ||
  fail "the moved definition is first"
keys M-BSpace
eventually rows_in_order "StatusLine" "0    │9999" && ok "undo puts it back" ||
  fail "undo puts it back"

# Test: the designed line replaces the program's; help context 10002 shows
# the second definition; F2 would end the test dialog (cmOk) but fires
# nothing; Done brings the program's own line back.
keys M-t
expect "Test statusline" "Test runs the test dialog"
expect "Alt-X Exit" "the bottom line shows the definition of help context 0"
keys 1 0 0 0 2
expect "F2 Ten" "the bottom line follows the typed help context"
# The field still takes keys after F2: the test dialog is still up.
keys F2 BSpace
expect "Alt-X Exit" "the designed key fires nothing (help context 1000 is shown after it)"
shows "Test statusline" || fail "the test dialog is still up"
keys M-d
wait_gone "F2 Ten"
expect "F1 Help" "the program's own status line is back"

# OK hands the line to the manager; save the file under a name.
keys M-k
expect "TStatusLine" "the manager lists the new status line"
keys F2
expect "Save File As" "Save asks for a name"
keys "$WORK/SL.RES" Enter
sleep 0.5
[ -s "$WORK/SL.RES" ] && ok "file written" || fail "file written"

dump=$("$KORMRES" dump "$WORK/SL.RES" SL 2>&1)
want=$(printf '%s\n' "  DefCount: 2" "    Min: 0" "    Max: 9999" "      Text: \"~Alt-X~ Exit\"" \
  "      KeyCode: 0x2D00 kbAltX" "      Command: 1 cmQuit" "    Min: 10000" "    Max: 10005" \
  "      Text: \"~F2~ Ten\"" "      KeyCode: 0x3C00 kbF2" "      Command: 10 cmOk")
got=$(printf '%s\n' "$dump" | grep -E "DefCount|Min:|Max:|Text:|KeyCode:|Command:")
if [ "$got" = "$want" ]; then ok "kormres dump shows the stored record"; else
  echo "$dump"
  fail "kormres dump shows the stored record"
fi

keys M-x
finish
