#!/usr/bin/env bash
# The subview designer in the real program, in a tmux server of its own: a new
# subview resource gets a button (Ctrl+B), its title is set in the button's
# option dialog, the change is undone and redone, the designer is left with
# Save & Exit and the file saved; reopened, the designer shows the button, and
# kormres dump shows the stored button at (0, 0) with the new title and the
# new button's size. Only a missing tmux skips (exit 77).
KEY_PAUSE=0.1
. "$(dirname "$0")/../app_e2e/lib.sh"
KORMRES=$(realpath -- "${2:?usage: $0 <korm> <kormres>}")

start
open_desktop

new_resource
keys Down Enter
expect "Identifier" "a key is asked for the new subview"
keys C-y S U B Enter
expect "Edit subview" "the subview designer opens"

keys C-b
expect "Button" "Ctrl+B makes a button"
# A second control is refused: the window edits one subview.
keys C-t
expect "You can edit only one subview" "a second new control is refused"
keys Enter
wait_gone "You can edit only one subview"

keys Enter
expect "Edit button" "Enter opens the button's option dialog"
keys C-y "~G~o" Enter
wait_gone "Edit button"
expect "Go" "the button shows its new title"
keys M-BSpace
sleep 0.3
shows "Go" && fail "undo gives the button its old title" || ok "undo gives the button its old title"
keys C-h
expect "Go" "redo gives it the new title again"

keys M-x
wait_gone "Edit subview"
expect "TButton" "the manager lists the new subview"
keys F2
expect "Save File As" "Save asks for a name"
keys "$WORK/SUB.RES" Enter
sleep 0.5
[ -s "$WORK/SUB.RES" ] && ok "file written" || fail "file written"

# Reopened in the designer, the button is there with its title.
keys Enter
expect "Edit subview" "Edit opens the stored subview in the designer"
expect "Go" "the reopened button has its title"
keys M-q
wait_gone "Edit subview"

dump=$("$KORMRES" dump "$WORK/SUB.RES" SUB 2>&1)
got=$(printf '%s\n' "$dump" | grep -E "^ *(Origin|Size|Title|Command|Flags):")
want=$(printf '%s\n' "  Origin: (0, 0)" "  Size: (10, 2)" "  Title: \"~G~o\"" "  Command: 0" "  Flags: 0x00 bfNormal")
if [ "$got" = "$want" ]; then ok "kormres dump shows the stored button"; else
  echo "$dump"
  echo "$got"
  fail "kormres dump shows the stored button"
fi

keys M-x
finish
