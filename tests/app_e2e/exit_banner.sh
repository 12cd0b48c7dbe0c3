#!/usr/bin/env bash
# Alt+X ends the program: the terminal comes back and shows the banner of the
# start, an empty line and the banner again.
. "$(dirname "$0")/lib.sh"

start
wait_for "Version 2.11"
t send-keys Enter
wait_gone "Version 2.11"
t send-keys M-x
wait_for "korm exited rc=0" && ok "Alt+X ends the program with exit code 0"
shown=$(screen | sed -n '1,3p')
expected=$'Kormel v2.11\n\nKormel v2.11'
if [ "$shown" = "$expected" ]; then
  ok "the exit banner follows the start banner"
else
  fail "the banners read: $shown"
fi
if [ -e "$WORK/KORM.SWP" ]; then fail "a swap file was left in the current directory"; fi
finish
