#!/bin/sh
# Opens a second window with File > New Window, starts the program again on
# the page the first window holds, which brings that window forward instead
# of a second copy, and ends the second window without ending the first.
#
# Usage: two_windows.sh path/to/quillfen
# Exits 77 (skipped) when Xvfb, xauth or xdotool is missing.
set -eu
. "$(dirname "$0")/harness.sh"

program=$(realpath "$1")
begin
write_settings "$plain_settings"
page="$work/page.html"
printf '%s\r\n' '<HTML><TITLE>Page</TITLE><BODY>' '</BODY></HTML>' >"$page"

start_program "$page"
main=$(find_window '^Quillfen - page.html$') || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
xdotool key ctrl+shift+n
second=$(find_window '^Quillfen$') || fail "File > New Window opened no window"
second_pid=$(xdotool getwindowpid "$second")
[ "$second_pid" != "$pid" ] || fail "the new window is not a program of its own"
kill_second() {
    kill -KILL "$second_pid" 2>/dev/null || true
}
trap 'kill_second; cleanup' EXIT

# The page the first window holds, named to the program again under another
# name: the first window comes forward, and no second copy opens.
ln -s page.html "$work/same.html"
xdotool windowfocus --sync "$second"
status=0
timeout 20 "$program" "$work/same.html" || status=$?
[ "$status" -eq 0 ] || fail "the program started on a page held elsewhere ended with $status"
# It ended with 0 only once the first window said it came forward. (Which
# window has the focus then is the window manager's choice; this display
# has none.)
[ "$(xdotool search --onlyvisible --name '^Quillfen - (page|same).html$' | wc -l)" -eq 1 ] ||
    fail "the page is open twice"

# The second window ends alone.
xdotool windowfocus --sync "$second"
xdotool key alt+f x
second_ended() {
    ! kill -0 "$second_pid" 2>/dev/null
}
# Its keys mark its empty page changed: the question is answered No.
first=$main
main=$second
answering_no_until second_ended || fail "File > Exit did not end the second window"
main=$first
window_shown '^Quillfen - page.html$' || fail "ending the second window ended the first"

exit_program
echo "PASS"
