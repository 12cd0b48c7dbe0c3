#!/usr/bin/env bash
# Keys in a real terminal: menus by F10 and Alt+letter, windows by Alt+F3, a
# dialog closed by a lone Esc, Esc-pause-x, Ctrl+Enter, and Alt+X leaving the
# terminal as it was.
. "$(dirname "$0")/lib.sh"

start 80 25
t set-option -s extended-keys on

# Box drawing and bright backgrounds arrive as such.
bright_background() { screen_colours | grep -qE $'\e\\[([0-9]+;)*10[0-7](;[0-9]+)*m'; }
check "box drawing" shows "╔═"
check "bright backgrounds" bright_background

# F10 selects the menu bar (its first entry highlighted); Enter opens the entry.
t send-keys F10
wait_for "Command 3"
t send-keys Enter
wait_for "Dialog...   F2" && echo "ok: F10 selects the menu bar"
t send-keys Escape Escape
wait_gone "Dialog...   F2"

t send-keys M-w
wait_for "Cascade" && echo "ok: Alt+W opens the Window menu"
t send-keys Escape Escape
wait_gone "Cascade"

# Alt+F3 closes the top window (Colours).
t send-keys M-F3
wait_gone "Colours" && echo "ok: Alt+F3 closes a window"

# Esc, a pause, then x: Esc and a typed x, not Alt+X.
t send-keys Escape
sleep 0.1
t send-keys x
wait_for "Key 2D78" && echo "ok: Esc-pause-x is a typed x"
check "still running" not_shows "tvdemo exited"

# Enter and Ctrl+Enter differ where the terminal reports modified keys.
t send-keys Enter
wait_for "Key 1C0D"
t send-keys C-Enter
wait_for "Key 1C0A" && echo "ok: Ctrl+Enter differs from Enter"

# A lone Esc closes a dialog well before a terminal library's usual one-second
# Esc delay: within 400 ms, the best of three tries. The time includes tmux's
# own capture round trips, which a loaded machine stretches.
best=100000
for try in 1 2 3; do
  t send-keys F2
  wait_for "Demo dialog" || break
  start_ns=$(date +%s%N)
  t send-keys Escape
  while shows "Demo dialog"; do
    [ $(( ($(date +%s%N) - start_ns) / 1000000 )) -gt 2000 ] && break
  done
  elapsed=$(( ($(date +%s%N) - start_ns) / 1000000 ))
  [ "$elapsed" -lt "$best" ] && best=$elapsed
  wait_for "Dialog cancelled"
  [ "$best" -lt 400 ] && break
done
check "a lone Esc closes the dialog in ${best} ms" test "$best" -lt 400

# Alt+X ends the program and gives the terminal back.
t send-keys M-x
wait_for "tvdemo exited rc=0" && echo "ok: Alt+X exits"
check "alternate screen left" test "$(flags '#{alternate_on}')" = 0
check "mouse reporting off" test "$(flags '#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}')" = 000
check "cursor shown" test "$(flags '#{cursor_flag}')" = 1
finish
