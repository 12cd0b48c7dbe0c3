#!/usr/bin/env bash
# New controls and their option dialogs in the real program, in a tmux server
# of its own: in a dialog of a real resource file a button is added with
# Ctrl+B, given a title and a command in its dialog, undone and redone; an
# input line gets a picture validator and a history id; a new label is
# linked to it and moved to the front of the tab order; a double click on
# the title row opens Dialog Options; the designer saves and the file is
# saved. kormres dump then shows the stored records.
KEY_PAUSE=0.15
. "$(dirname "$0")/../app_e2e/lib.sh"
real_file "${@:2}"
cp "$FIXTURE" "$WORK/TVFM.RES"

start
open_resource_file "$WORK/TVFM.RES" "SearchDialog"
# SearchDialog is the third key from the end; Enter edits it.
keys End Up Up
keys Enter
expect "Search Criteria" "Edit opens the dialog in the designer"

# Ctrl+B: a new button; Enter opens its dialog. The title is selected, so
# typing replaces it; two Tabs lead to the command.
keys C-b
expect "Button" "Ctrl+B adds a button"
keys Enter
expect "Edit button" "Enter opens the button's option dialog"
keys "~H~elp" Tab Tab 9
expect "cmHelp" "the command field names the constant typed"
keys Enter
wait_gone "Edit button"
wait_gone "Button"
ok "the button shows its new title"
keys M-BSpace
wait_for "Button"
ok "Undo gives the button its title back"
keys C-h
wait_gone "Button"
ok "Redo gives it the new title again"

# Ctrl+N: a new input line; History id 7, then a picture validator.
keys C-n
keys Enter
expect "Edit inputline" "Enter opens the input line's option dialog"
keys Tab Tab 7
keys M-v
expect "Select validator" "Validator asks for the kind"
keys M-p Enter
expect "Edit picture validator" "the picture validator's dialog opens"
keys "###" Enter
wait_gone "Edit picture validator"
keys Enter
wait_gone "Edit inputline"

# Ctrl+L: a new label; back to the input line (Shift+Tab) and link it there.
keys C-l
keys BTab Enter
expect "Edit inputline" "the input line's dialog opens again"
keys M-l
expect "Edit labels" "Labels opens the label editor"
keys Enter
keys M-k
wait_gone "Edit labels"
keys Enter
wait_gone "Edit inputline"

# The label (Tab: the last number) goes to the front of the tab order.
keys Tab
keys M-t
expect "Edit tab order" "Alt+T asks for the tab number"
keys 1 Enter
wait_gone "Edit tab order"

# A double click on the title row opens Dialog Options (SGR mouse reports).
click() {
  local report
  for end in M m; do
    report=$(printf '\033[<0;%d;%d%s' $(($1 + 1)) $(($2 + 1)) "$end")
    t send-keys -H $(printf '%s' "$report" | od -An -tx1)
  done
}
title_row=$(screen | grep -n "Search Criteria" | head -1 | cut -d: -f1)
title_line=$(screen | sed -n "${title_row}p")
before_title=${title_line%%Search Criteria*}
title_col=$(LC_ALL=C.UTF-8 bash -c 'printf "%s" "${#1}"' _ "$before_title")
click "$title_col" $((title_row - 1))
click "$title_col" $((title_row - 1))
expect "Edit dialog" "a double click on the title row opens Dialog Options"
keys Escape
wait_gone "Edit dialog"

keys M-x
disappears "Search Criteria" 3 || fail "Alt+X leaves the designer"
keys F2
sleep 0.8
keys M-x

"$KORMRES" dump "$WORK/TVFM.RES" SearchDialog >"$WORK/after.txt" || fail "dump after saving"
has() { grep -qF -- "$1" "$WORK/after.txt" || fail "the stored dialog has $2"; }
has 'Title: "~H~elp"' "the button's title"
has 'Command: 9 cmHelp' "the button's command"
has 'Pic: "###"' "the picture"
has 'HistoryId: 7' "the history id"
# Written in tab order: the label (number 1) stands right in front of the
# frame, that is last but one; it names the new input line.
last_two=$(grep -E '^  \[[0-9]+\] ' "$WORK/after.txt" | tail -2 | sed 's/^ *\[[0-9]*\] //')
[ "$last_two" = "$(printf 'TLabel\nTFrame')" ] || fail "the new label is the first control (got: $last_two)"
label=$(awk '/^  \[[0-9]+\] TLabel/ {n=$1} END {print n}' "$WORK/after.txt")
line=$(awk '/^  \[[0-9]+\] TInputLine/ {print $1; exit}' "$WORK/after.txt" | tr -d '[]')
link=$(awk -v l="$label" '$1 == l {f=1} f && /Link:/ {print $2; exit}' "$WORK/after.txt")
[ -n "$line" ] && [ "$link" = "$line" ] || fail "the new label is linked to the input line ($link, $line)"
[ "$FAILED" = 0 ] && ok "kormres dump shows the stored records"
finish
