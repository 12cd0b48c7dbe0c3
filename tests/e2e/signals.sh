#!/usr/bin/env bash
# Signals: SIGTSTP leaves the screen and SIGCONT brings it back exactly; a
# crash (SIGSEGV) still gives the terminal back.
. "$(dirname "$0")/lib.sh"

start 80 25 TVDEMO_CRASH=1
t send-keys a
wait_for "Key 1E61"
before=$(screen)
pid=$(demo_pid)
check "the demo runs" test -n "$pid"

kill -TSTP "$pid"
for i in $(seq 100); do [ "$(flags '#{alternate_on}')" = 0 ] && break; sleep 0.02; done
check "SIGTSTP leaves the alternate screen" test "$(flags '#{alternate_on}')" = 0
check "SIGTSTP turns mouse reporting off" test "$(flags '#{mouse_any_flag}')" = 0
kill -CONT "$pid"
for i in $(seq 100); do [ "$(screen)" = "$before" ] && break; sleep 0.02; done
check "SIGCONT restores the screen exactly" test "$(screen)" = "$before"
check "SIGCONT restores mouse reporting" test "$(flags '#{alternate_on}#{mouse_any_flag}')" = 11

# The hidden crash key.
t send-keys F12
wait_for "tvdemo exited rc=139" && echo "ok: the crash ends the program"
check "after the crash the alternate screen is left" test "$(flags '#{alternate_on}')" = 0
check "after the crash mouse reporting is off" \
  test "$(flags '#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}')" = 000
finish
