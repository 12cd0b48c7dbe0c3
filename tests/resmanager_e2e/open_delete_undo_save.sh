#!/usr/bin/env bash
# The resource manager in the real program, in a tmux server of its own: a
# real resource file is opened, its keys and types are listed, one resource
# is deleted and the deletion undone, the file is packed and saved, and the
# saved bytes equal the original file packed by kormres. Skips (exit 77)
# only without tmux or without the real program's file.
KEY_PAUSE=0.1
. "$(dirname "$0")/../app_e2e/lib.sh"
KORMRES=${2:?usage: $0 <korm> <kormres> <resource file>}
FIXTURE=${3:?usage: $0 <korm> <kormres> <resource file>}
if [ ! -f "$FIXTURE" ]; then
  echo "SKIP: no fixture $FIXTURE"
  exit 77
fi
if [ ! -x "$KORMRES" ]; then
  echo "FAIL: $KORMRES is not a program"
  exit 1
fi

# The fixture is copied into the scratch directory; the original is never
# touched. The expected bytes: the same file packed by kormres.
cp "$FIXTURE" "$WORK/TVFM.RES"
cp "$FIXTURE" "$WORK/EXPECTED.RES"
"$KORMRES" pack "$WORK/EXPECTED.RES" >/dev/null || { echo "FAIL: kormres pack"; exit 1; }
first_key=$("$KORMRES" list "$WORK/TVFM.RES" | awk -F'\t' 'NR==2 {print $1}')

start
expect "File  Edit" "the menu bar is shown"
if appears "About" 1; then keys Enter; fi

keys F3
expect "Open a File" "F3 asks for a file"
keys C-y
keys "$WORK/TVFM.RES" Enter
expect "Number of resources" "opening a file shows a resource manager"
expect "TVFM.RES" "the resource manager shows the file"

expect "TDialog" "dialogs are listed by type"
expect "TMenuBar" "the menu bar is listed"
expect "TStringList" "the string list is listed"
expect "Unknown object" "the program's own status line type is unknown"
[ -n "$first_key" ] && expect "$first_key" "the first key is listed"
count_before=$(screen | grep -o 'Number of resources: *[0-9]*' | grep -o '[0-9]*$')

# Delete the focused (first) resource, answering Yes.
keys M-d
expect "Are you sure" "Delete asks first"
keys y
disappears "Are you sure" 3 || fail "the question closes"
count_after=$(screen | grep -o 'Number of resources: *[0-9]*' | grep -o '[0-9]*$')
if [ "$count_after" = $((count_before - 1)) ]; then echo "ok: one resource less"; else fail "one resource less ($count_before -> $count_after)"; fi

# Undo (Alt+Backspace) brings it back.
keys M-BSpace
expect "is undone" "undo says what it did"
count_undone=$(screen | grep -o 'Number of resources: *[0-9]*' | grep -o '[0-9]*$')
if [ "$count_undone" = "$count_before" ]; then echo "ok: the resource is back"; else fail "the resource is back"; fi

# Pack (Resource menu) and save (F2).
keys M-r
keys p
sleep 0.3
keys F2
sleep 0.8
if cmp -s "$WORK/TVFM.RES" "$WORK/EXPECTED.RES"; then
  echo "ok: the saved file equals the packed original"
else
  fail "the saved file equals the packed original"
fi

keys M-x
finish
