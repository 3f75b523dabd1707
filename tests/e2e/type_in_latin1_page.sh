#!/bin/sh
# Starts the real program on a virtual display with an older page in Latin-1,
# types accented letters into it through the keyboard, saves it with Ctrl+S
# and checks that the file is still Latin-1 throughout: every letter outside
# ASCII one byte, no UTF-8 next to the page's own bytes.
#
# Usage: type_in_latin1_page.sh path/to/quillfen
# Exits 77 (skipped) when Xvfb, xauth, xdotool or setxkbmap is missing.
set -eu
. "$(dirname "$0")/harness.sh"

program=$(realpath "$1")
need_tools setxkbmap
begin
# No tool window and no address line, so the page changes only by what is
# typed.
write_settings "$plain_settings"

# A keyboard with é on a key of its own, pressed by its key name below. For
# a letter missing from the keyboard, or typed with `xdotool type` (which
# finds only ASCII on the keys), xdotool binds a spare key to the letter just
# before pressing it and unbinds it right after; the program reads the new
# map only when it gets to the notice of the change, and if that is after the
# unbinding it sees a key with no letter at all.
setxkbmap fr || fail "no French keyboard layout to type é with"

# caf\351 cr\350me: "café crème" in Latin-1.
printf '<P>caf\351 cr\350me</P>\r\n' >"$work/old.html"
start_program "$work/old.html"
main=$(find_window '^Quillfen - old.html$') || fail "the page did not open"
xdotool windowfocus --sync "$main"
# The caret is at the start of the page.
xdotool key --delay 50 eacute t eacute space
xdotool key ctrl+s

expected="$work/expected.html"
printf '\351t\351 <P>caf\351 cr\350me</P>\r\n' >"$expected"
wait_for cmp -s "$expected" "$work/old.html" || {
    od -c "$work/old.html"
    fail "the saved page is not the Latin-1 page with the typed letters"
}

exit_program
echo "PASS"
