#!/usr/bin/env bash
# A bracketed paste arrives as typed text for the focused input line, never
# as commands: Alt+X, Esc and Enter inside the pasted text do nothing.
. "$(dirname "$0")/lib.sh"

start 80 25
t send-keys F2
wait_for "Demo dialog"

t set-buffer -- "$(printf 'abc\033xdef\rghi')"
t paste-buffer -p
wait_for "abcxdefghi" && echo "ok: the pasted text is in the input line"
check "the pasted keys are marked as pasted" shows "pasted"
check "the dialog is still open" shows "Demo dialog"
check "the program still runs" not_shows "tvdemo exited"

# Typed keys after the paste are keys again: Enter presses OK.
t send-keys Enter
wait_for "Dialog OK: [abcxdefghi]" && echo "ok: typed Enter after the paste"
t send-keys M-x
wait_for "tvdemo exited rc=0"
finish
