#!/usr/bin/env bash
# The Sourcer in the real program, in a tmux server of its own: a resource
# file with dialogs is opened, Resource/Sourcer writes its dialog unit (with
# the transfer records only), and Free Pascal compiles the unit. Skips only
# without tmux, the real-world file, or fpc with the Free Vision units.
KEY_PAUSE=0.1
. "$(dirname "$0")/../app_e2e/lib.sh"
FIXTURE=${2:?usage: $0 <korm> <resource file with dialogs>}
if [ ! -f "$FIXTURE" ]; then
  echo "SKIP: no real-world resource file $FIXTURE"
  exit 77
fi
if ! command -v fpc >/dev/null 2>&1; then
  echo "SKIP: Free Pascal is not installed (apt-get install fpc fp-units-fv)"
  exit 77
fi
cp -- "$FIXTURE" "$WORK/APP.RES"

start
expect "File  Edit" "the program shows its menu bar"
# The About box that greets a first run.
if appears "About" 1; then keys Enter; fi

keys F3
expect "Open a File" "F3 asks for a file"
keys "$WORK/APP.RES" Enter
expect "Resource manager" "the file opens in a resource manager"

# Resource/Sourcer: the code generation dialog; the dialog unit.
keys M-r
keys s
expect "Code generation" "Sourcer... opens the code generation dialog"
keys d Enter
expect "Create Source" "the Sourcer asks for the output file"
keys "$WORK/DLGS.PAS" Enter
expect "Dialog unit Generation Options" "the dialog unit asks for its options"
# Only the transfer records: off with inherited methods, the registration
# record and the registration procedure (the check boxes' hot letters).
keys i r p
keys Enter
wait_gone "Dialog unit Generation Options"
for _ in $(seq 50); do [ -s "$WORK/DLGS.PAS" ] && break; sleep 0.1; done
if [ -s "$WORK/DLGS.PAS" ]; then ok "the unit is written"; else fail "the unit is written"; fi
if grep -q "^unit DLGS;" "$WORK/DLGS.PAS" && grep -q "^function Make" "$WORK/DLGS.PAS"; then
  ok "it holds the unit with the dialogs' Make functions"
else
  fail "it holds the unit with the dialogs' Make functions"
fi
if grep -q "TStreamRec\|RegisterDLGS" "$WORK/DLGS.PAS"; then fail "no registration was asked for"; fi

if (cd "$WORK" && fpc -Mtp DLGS.PAS >fpc.log 2>&1); then
  ok "Free Pascal compiles the unit"
else
  cat "$WORK/fpc.log"
  fail "Free Pascal compiles the unit"
fi

finish
