#!/usr/bin/env bash
# The first screen of the real program: the About dialog, a menu item's hint
# in the status line, and F1 opening the help window.
. "$(dirname "$0")/lib.sh"

start
wait_for "Version 2.11" && ok "the About dialog comes first"
wait_for "Free memory:" && ok "the free-memory display is on the menu bar line"

t send-keys Enter
wait_gone "Version 2.11" && ok "Enter closes the About dialog"

t send-keys M-f
wait_for "View file" && ok "Alt+F opens the File menu"
t send-keys Down Down
wait_for "View a file in a viewer window" && ok "the highlighted item's hint is in the status line"
t send-keys Escape Escape
wait_gone "View file"

t send-keys F1
wait_for "Kormel help contents" && ok "F1 opens the help window"
t send-keys Escape
wait_gone "Kormel help contents" && ok "Esc closes it"

t send-keys M-x
wait_for "korm exited rc=0"
finish
