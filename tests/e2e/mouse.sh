#!/usr/bin/env bash
# The mouse in a real terminal (SGR reports): a click opens a menu, right
# button and wheel arrive, a double click on a title zooms the window and a
# drag of the title moves it.
. "$(dirname "$0")/lib.sh"

row() { screen | sed -n "$(($1 + 1))p"; }

start 80 25

sgr_mouse 0 3 0 M
sgr_mouse 0 3 0 m
wait_for "Dialog...   F2" && echo "ok: a click on File opens the menu"
t send-keys Escape
wait_gone "Dialog...   F2"

sgr_mouse 2 10 21 M
sgr_mouse 2 10 21 m
wait_for "Mouse Down 10,21 buttons 2" && echo "ok: right button"
sgr_mouse 64 12 21 M
wait_for "Mouse Down 12,21 buttons 0 wheel up" && echo "ok: wheel up"
sgr_mouse 65 12 21 M
wait_for "wheel down" && echo "ok: wheel down"

# Double click on the Events title (screen row 2): the window fills the desktop.
sgr_mouse 0 10 2 M
sgr_mouse 0 10 2 m
sgr_mouse 0 10 2 M
sgr_mouse 0 10 2 m
wait_for "double" && echo "ok: double click reported"
for i in $(seq 100); do row 1 | grep -q "Events" && break; sleep 0.02; done
zoomed() { row 1 | grep -q '^╔.*Events'; }
check "double click on the title zooms the window" zoomed

# Back to its size, then drag the title 10 columns right and 4 rows down.
t send-keys F5
for i in $(seq 100); do row 2 | grep -q "Events" && break; sleep 0.02; done
sgr_mouse 0 20 2 M
sgr_mouse 32 25 4 M
sgr_mouse 32 30 6 M
sgr_mouse 0 30 6 m
for i in $(seq 100); do row 6 | grep -q "Events" && break; sleep 0.02; done
moved() { row 6 | grep -q '^░*╔.*Events'; }
check "dragging the title moves the window" moved

t send-keys M-x
wait_for "tvdemo exited rc=0"
finish
