#!/usr/bin/env bash
# The menu designer in the real program, in a tmux server of its own: a new
# menu bar gets the standard File menu, an item is renamed and the rename
# undone, the menu is tried, and the file is saved; `kormres dump` then shows
# the stored record.
KEY_PAUSE=0.1
. "$(dirname "$0")/../app_e2e/lib.sh"
KORMRES="$(dirname "$KORM")/kormres"

# An SGR mouse report: sgr <button code> <column> <row> [M|m], 0-based.
sgr() {
  local report
  report=$(printf '\033[<%d;%d;%d%s' "$1" $(($2 + 1)) $(($3 + 1)) "${4:-M}")
  t send-keys -H $(printf '%s' "$report" | od -An -tx1)
}

start
open_desktop

# File/New, then a new menu resource under the key offered.
new_resource
keys M-m
keys Enter
expect "Identifier" "a new menu asks for its key"
keys C-y MAIN Enter
expect "Edit menu" "the menu designer opens"
expect "<Not available>" "a new menu has no item to edit"

# The local menu (Alt+F10): Standard File menu.
keys M-F10
expect "Standard File menu" "Alt+F10 opens the local menu"
keys f
expect "Change dir..." "the File menu is in the tree"
# The live bar is the window's second line (the screen's third).
screen | sed -n 3p | grep -qF "║  File" && ok "the live bar shows File" ||
  fail "the live bar shows File"

# In the tree (Alt+T): down to Open..., rename it in the name field, back to
# the tree, which takes the new name.
keys M-t
keys Down Down
expect "cmOpen" "the fields show Open..."
keys M-n
keys "~O~pen file"
keys M-t
expect "Open file" "the tree shows the new name"
# Undo (Alt+Backspace) gives the old name back.
keys M-BSpace
expect "Open..." "undo gives the old name back"
shows "Open file" && fail "the new name is gone after undo" || ok "the new name is gone after undo"

# Try the menu (F10): Down opens the File box on the desktop; Esc ends it.
keys F10
keys Down
expect "Exit    Alt+X" "the trial opens the File box"
keys Escape
wait_gone "Exit    Alt+X"

# The mouse: a click on File in the live bar (the screen's third line) runs
# the trial too; a right click in the window opens the local menu.
sgr 0 3 2 M
sgr 0 3 2 m
expect "Exit    Alt+X" "a click on the live bar opens the File box"
keys Escape
wait_gone "Exit    Alt+X"
sgr 2 30 15 M
sgr 2 30 15 m
expect "Standard Help menu" "a right click opens the local menu"
keys Escape
wait_gone "Standard Help menu"

# Save and exit (Alt+X), then save the file.
keys M-x
expect "TMenuBar" "the manager lists the new menu bar"
keys F2
expect "Save File As" "Save asks for a name"
keys "$WORK/MENU.RES" Enter
sleep 0.5
[ -s "$WORK/MENU.RES" ] && ok "file written" || fail "file written"

# The stored record.
dump=$("$KORMRES" dump "$WORK/MENU.RES" MAIN 2>&1)
check() { if grep -qF -- "$1" <<<"$dump"; then ok "$2"; else fail "$2"; echo "$dump"; fi; }
check "TMenuBar" "the record is a menu bar"
check 'Name: "~F~ile"' "it holds the File submenu"
check 'Name: "~O~pen..."' "Open... keeps its name"
check 'Param: "Alt+X"' "Exit keeps its parameter text"
check "Options: 0x0018" "the header has the designer's options"

keys M-x
finish
