#!/usr/bin/env bash
# The dialog designer's ways out, in the real program in a tmux server of its
# own: a dialog of a real resource file is tried (F9), text is typed into its
# input line and the tried dialog left with Esc; the input line is copied and
# pasted back; the dialog is written to a source file, which Free Pascal then
# compiles against the Free Vision units.
KEY_PAUSE=0.1
. "$(dirname "$0")/../app_e2e/lib.sh"
FIXTURE=${2:?usage: $0 <korm> <resource file>}
if [ ! -f "$FIXTURE" ]; then
  echo "SKIP: no fixture $FIXTURE"
  exit 77
fi
cp "$FIXTURE" "$WORK/TVFM.RES"

start
appears "File  Edit" 5 || skip "the program does not show its menu bar"
open_resource_file "$WORK/TVFM.RES" "SearchDialog"
keys End Up Up
keys Enter
expect "Search Criteria" "Edit opens the dialog in the designer"

# The input line "File mask" is current. F9 tries the dialog: the status
# line gives the hint of the tried dialog; what is typed stays in the
# designed input line after Esc.
keys F9
expect "Press Escape, or click on the closebox" "F9 runs the tried dialog with its hint"
keys x y z
keys Escape
disappears "Press Escape" 3 || fail "Esc leaves the tried dialog"
expect "xyz" "the text typed while trying stays in the input line"

# Ctrl+Ins copies the input line (its description proposed), Shift+Ins
# pastes it from the clipboard dialog.
keys C-IC
expect "Description" "Copy asks for a description"
shows "InputLine" || fail "the input line's copy text is proposed"
keys Enter
keys S-IC
expect "TInputLine" "the clipboard lists the copied input line"
keys Enter
disappears "TInputLine" 3 || fail "the clipboard dialog closes"

# Alt+F10 opens the local menu; "Write to ~s~ource file".
keys M-F10
expect "Write to source file" "the local menu opens"
keys s
expect "Write Object To Source File" "Write to source file asks for a file"
keys C-y
keys "$WORK/SEARCH.DLG" Enter
expect "Dialog source generation" "the source options are asked"
keys Enter
disappears "Dialog source generation" 3 || fail "Generate closes the options"
sleep 0.5
if [ -f "$WORK/SEARCH.DLG" ] && grep -q "function MakeSearchDialog: PDialog;" "$WORK/SEARCH.DLG"; then
  ok "the include file holds the Make function"
else
  fail "the include file holds the Make function"
fi
grep -q "R.Assign(3, 3, " "$WORK/SEARCH.DLG" || fail "the pasted input line stands at (3, 3)"

if command -v fpc >/dev/null 2>&1; then
  printf 'program Prog;\r\nuses\r\n  Objects, Drivers, Views, Dialogs, Validate, Editors, StdDlg, App, Menus;\r\n\r\n{$I SEARCH.DLG}\r\n\r\nvar\r\n  D: PDialog;\r\nbegin\r\n  D := MakeSearchDialog;\r\n  Writeln(D^.Title^);\r\n  Dispose(D, Done);\r\nend.\r\n' >"$WORK/PROG.PAS"
  if (cd "$WORK" && fpc -Mtp PROG.PAS >"$WORK/fpc.txt" 2>&1 && ./PROG >"$WORK/run.txt" 2>&1) &&
    grep -q "Search Criteria" "$WORK/run.txt"; then
    ok "the written source compiles and builds the dialog"
  else
    cat "$WORK/fpc.txt" "$WORK/run.txt" 2>/dev/null
    fail "the written source compiles and builds the dialog"
  fi
else
  echo "note: fpc is not installed (apt-get install fpc fp-units-fv); the source is not compiled"
fi

# Leave without saving: the paste asks about the changes.
keys M-q
if appears "lose changes" 3; then keys y; fi
disappears "Search Criteria" 3 || fail "Alt+Q leaves the designer"
keys M-x
finish
