#!/bin/sh
# Starts the real program on a virtual display with a page, closes its open
# element with Ctrl+Shift+T, completes a typed end tag with Close Tags As You
# Type, puts a misspelt word right in the Spelling window (F7), and saves
# after each step and after undoing the last, checking the bytes of the file
# every time. The words are checked with the en_US dictionary
# scripts/install-deps installs.
#
# Usage: writing_aids.sh path/to/quillfen
# Exits 77 (skipped) when Xvfb, xauth or xdotool is missing.
set -eu
. "$(dirname "$0")/harness.sh"

program=$(realpath "$1")
begin
write_settings "$plain_settings"
printf '<HTML LANG="en-US"><P>A smal <B>cat' >"$work/page.html"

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
xdotool key ctrl+End ctrl+shift+t
expect_saved '<HTML LANG="en-US"><P>A smal <B>cat</B>' "Close Tag"

# View > Close Tags As You Type by its letters, then "</" typed.
xdotool key alt+v t
xdotool type --delay 20 ' is <I>blue</'
expect_saved '<HTML LANG="en-US"><P>A smal <B>cat</B> is <I>blue</I>' "a typed end tag"

xdotool key F7
spelling=$(find_window '^Quillfen - Spelling$') || fail "F7 showed no Spelling window"
xdotool windowfocus --sync "$spelling"
# Change to: the right word, then Replace by its letter.
xdotool key alt+t ctrl+a
xdotool type --delay 20 'small'
xdotool key alt+r
sleep 0.5
xdotool key Escape
expect_saved '<HTML LANG="en-US"><P>A small <B>cat</B> is <I>blue</I>' "Replace"

xdotool key ctrl+z
expect_saved '<HTML LANG="en-US"><P>A smal <B>cat</B> is <I>blue</I>' "Undo of Replace"

exit_program
echo "PASS"
