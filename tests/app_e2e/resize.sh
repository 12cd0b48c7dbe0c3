#!/usr/bin/env bash
# Terminal resizes: with a resource manager window and the Preferences dialog
# open, shrinking the terminal and growing it back leaves every window as it
# was, its frame whole.
. "$(dirname "$0")/lib.sh"

start
wait_for "Version 2.11"
t send-keys Enter
wait_gone "Version 2.11"
t send-keys M-f
wait_for "View file"
t send-keys n
wait_for "UNTITLED.RES" && ok "File/New opens a resource manager window"
t send-keys M-o
wait_for "Preferences"
t send-keys p
wait_for "Preferences" && sleep 0.3

# The first row holds the clock and changes by itself.
body() { screen | tail -n +2; }
before=$(body)
for size in "70 20" "60 15" "80 25" "60 15" "70 20" "80 25"; do
  set -- $size
  t resize-window -x "$1" -y "$2"
  sleep 0.4
done
after=$(body)
if [ "$before" = "$after" ]; then
  ok "after shrinking and growing back the screen is as before"
else
  fail "the screen changed after the resizes"
  diff <(echo "$before") <(echo "$after")
fi

t send-keys Escape
wait_gone "Preferences"
t send-keys M-x
appears "korm exited rc=0" || { t send-keys n; wait_for "korm exited rc=0"; }
finish
