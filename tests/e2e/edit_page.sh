#!/bin/sh
# Starts the real program on a virtual display with a page, replaces in it
# through the Replace window, inserts a rule from the Insert menu by its
# letters, and saves after each step and after undoing each of them, checking
# the bytes of the file every time.
#
# Usage: edit_page.sh path/to/quillfen
# Exits 77 (skipped) when Xvfb, xauth or xdotool is missing.
set -eu
. "$(dirname "$0")/harness.sh"

program=$(realpath "$1")
begin
# The address line is not updated on save, so the page holds only what is
# typed.
write_settings "$plain_settings"
printf '<P><b>x</b> <b>y</b></P>' >"$work/page.html"

# Saves with Ctrl+S (the page is named: no dialog) and compares the file
# with the bytes printf makes of $1. Ctrl+S goes again until the file holds
# them: the program may still be busy with the keys before it.
saved_as_expected() {
    xdotool key ctrl+s
    cmp -s "$work/expected" "$work/page.html"
}
expect_saved() {
    printf "$1" >"$work/expected"
    xdotool windowfocus --sync "$main"
    wait_for saved_as_expected || fail "$2: the file holds '$(cat "$work/page.html")'"
}

start_program "$work/page.html"
main=$(find_window '^Quillfen - page.html$') || fail "the page did not open"
xdotool windowfocus --sync "$main"
xdotool key ctrl+h
replace=$(find_window '^Quillfen - Replace$') || fail "Ctrl+H showed no Replace window"
xdotool windowfocus --sync "$replace"
xdotool type --delay 20 '<b>'
xdotool key Tab
xdotool type --delay 20 '<STRONG>'
# A button's letter clicks it only once the press has been shown for a
# moment, and nothing outside the program shows when it has.
xdotool key alt+a
sleep 0.5
xdotool key Escape
expect_saved '<P><STRONG>x</b> <STRONG>y</b></P>' "Replace All"

# The Insert menu by its letters, at the end of the page.
xdotool key ctrl+End alt+i r
expect_saved '<P><STRONG>x</b> <STRONG>y</b></P><HR>\r\n' "Insert > Horizontal Rule"

# Each is one step to undo.
xdotool key ctrl+z
expect_saved '<P><STRONG>x</b> <STRONG>y</b></P>' "Undo of the rule"
xdotool key ctrl+z
expect_saved '<P><b>x</b> <b>y</b></P>' "Undo of Replace All"
xdotool key ctrl+y ctrl+shift+z
expect_saved '<P><STRONG>x</b> <STRONG>y</b></P><HR>\r\n' "Redo of both"

exit_program
echo "PASS"
