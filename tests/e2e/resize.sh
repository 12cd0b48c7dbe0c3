#!/usr/bin/env bash
# Resizing the terminal re-lays the desktop: the status line follows the last
# row, larger and smaller than 80 x 25, without a crash.
. "$(dirname "$0")/lib.sh"

last_row_is_status() {  # last_row_is_status <rows>
  local i
  for i in $(seq 100); do
    screen | sed -n "${1}p" | grep -qF "Alt+X Exit" && return 0
    sleep 0.02
  done
  return 1
}

start 80 25
t resize-window -x 120 -y 40
check "120 x 40: the status line is on row 40" last_row_is_status 40
menu_bar_on_top() { screen | head -1 | grep -qF "File"; }
check "120 x 40: the menu bar is on row 1" menu_bar_on_top
t resize-window -x 40 -y 12
check "40 x 12: the status line is on row 12" last_row_is_status 12
t resize-window -x 80 -y 25
check "back to 80 x 25" last_row_is_status 25
check "the program still runs" not_shows "tvdemo exited"
t send-keys M-x
wait_for "tvdemo exited rc=0"
finish
