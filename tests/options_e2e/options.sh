#!/usr/bin/env bash
# Terminal runs of korm in tmux for the state kept between runs: an option
# saved with Save options is there after a restart; the resource files open
# at exit open again; a damaged KORM.DSK is reported. Each run works in a
# directory of its own (KORM.CFG and KORM.DSK live there).
# Usage: options.sh <path to korm>. Exit 77: skipped (no tmux).
WAIT_SECONDS=10
. "$(dirname "$0")/../app_e2e/lib.sh"

# Starts korm and closes the About dialog it opens with.
start_and_close_about() {
  start
  wait_for "Version 2.11" || return 1
  keys Enter
  wait_gone "Version 2.11"
}

quit() {
  keys M-x
  wait_for "korm exited rc=0"
}

# An empty resource file: the block header, an empty index and the back link.
empty_res() {
  printf 'FBPR\x13\x00\x00\x00\x0c\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00FBBL\x1b\x00\x00\x00' >"$1"
}

# --- an option saved with Save options is there after a restart ---
saved_option() {
  start_and_close_about || return
  wait_for "Free memory:" || return
  keys M-o p
  wait_for "Display free memory" || return
  keys M-m Enter
  wait_gone "Display free memory" || return
  wait_gone "Free memory:" || return
  keys M-o s
  for _ in $(seq 100); do [ -f "$WORK/KORM.CFG" ] && break; sleep 0.02; done
  [ -f "$WORK/KORM.CFG" ] || fail "Save options wrote no KORM.CFG"
  quit || return
  start_and_close_about || return
  sleep 0.3
  if shows "Free memory:"; then fail "the free memory shows again after a restart"; fi
  echo "ok: an option saved with Save options is there after a restart"
  quit
}

# --- the resource files open at exit open again ---
reopened_files() {
  empty_res "$WORK/FIRST.RES"
  empty_res "$WORK/SECOND.RES"
  start_and_close_about || return
  local name
  for name in FIRST.RES SECOND.RES; do
    keys F3
    wait_for "Open a File" || return
    wait_for "$name" || return  # the directory is listed
    sleep 0.3
    keys -l "$WORK/$name"  # replaces the wildcard, which is selected
    keys Enter
    wait_gone "Open a File" || return
    wait_for "$WORK/$name" || return
  done
  quit || return
  [ -f "$WORK/KORM.DSK" ] || fail "no KORM.DSK was written at exit"
  start_and_close_about || return
  # The front window at exit is opened first and ends up at the back.
  wait_for "$WORK/FIRST.RES" || return
  keys F6
  wait_for "$WORK/SECOND.RES" && echo "ok: both resource files open again after a restart"
  quit
}

# --- a damaged KORM.DSK is reported ---
damaged_desktop() {
  printf 'Kormel Desktop file.\r\n\x1a\x05\x00' >"$WORK/KORM.DSK"
  start
  wait_for "Invalid desktop file" && echo "ok: a damaged KORM.DSK gives \"Invalid desktop file\""
  keys Enter
  wait_for "Version 2.11" || return
  keys Enter
  quit
}

saved_option
reopened_files
damaged_desktop

finish
