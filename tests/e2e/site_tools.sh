#!/bin/sh
# Starts the real program on a virtual display with a page that has a fault,
# checks it with Tools > Check Page, jumps to the fault with Enter and types
# there, saves, then updates the address lines of the page's folder with
# Tools > Update Site..., answering Yes to its question, and checks the
# bytes of both pages.
#
# Usage: site_tools.sh path/to/quillfen
# Exits 77 (skipped) when Xvfb, xauth or xdotool is missing.
set -eu
. "$(dirname "$0")/harness.sh"

program=$(realpath "$1")
begin
# No revision date, so the address line is known.
write_settings '"pat@example.org","Pat Lee",1,0,1,1,1,1,1,0,0'
mkdir -p "$work/site/sub"

page="$work/site/index.html"
printf '%s\r\n' '<HTML>' '<HEAD>' '<TITLE>Home</TITLE>' '</HEAD>' '<BODY>' \
    '<P>Hello <FOO>there</FOO>' '<ADDRESS> </ADDRESS>' '</BODY>' >"$page"
printf '</HTML>' >>"$page"
other="$work/site/sub/other.htm"
printf '%s\r\n' '<HTML><TITLE>Other</TITLE><BODY>' '</BODY></HTML>' >"$other"

start_program "$page"
main=$(find_window '^Quillfen - index.html$') || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
xdotool key alt+t c
check=$(find_window '^Quillfen - Check Page$') || fail "Tools > Check Page showed no window"
# The rows: the missing document type, then the unknown element.
xdotool windowfocus --sync "$check"
xdotool key Down Return
# The jump gives the main window the focus.
page_focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ]
}
wait_for page_focused || fail "Enter in Check Page did not go back to the page"
xdotool type --delay 20 "X"
xdotool windowfocus --sync "$main"
xdotool key ctrl+s

expected="$work/expected.html"
printf '%s\r\n' '<HTML>' '<HEAD>' '<TITLE>Home</TITLE>' '</HEAD>' '<BODY>' \
    '<P>Hello X<FOO>there</FOO>' '<ADDRESS>Home / Pat Lee</ADDRESS>' '</BODY>' >"$expected"
printf '</HTML>' >>"$expected"
wait_for cmp -s "$expected" "$page" || true
cmp "$expected" "$page" || fail "the character did not go where Check Page pointed"

xdotool windowfocus --sync "$main"
xdotool key alt+t i
folder=$(find_window '^Quillfen - Update Site$') || fail "Tools > Update Site asked for no folder"
xdotool windowfocus --sync "$folder"
xdotool type --delay 20 "$work/site"
xdotool key Return

# First the list of what would change and the question, under the same
# title as the folder prompt and the progress windows, with the focus. It is
# told from a progress window by its width.
original="$work/original.htm"
cp "$other" "$original"
report_shown() {
    # A window gone before its geometry is read leaves no width.
    WIDTH=0
    report=$(xdotool getwindowfocus 2>/dev/null) &&
        [ "$report" != "$folder" ] && [ "$report" != "${question:-}" ] &&
        [ "$(xdotool getwindowname "$report" 2>/dev/null)" = "Quillfen - Update Site" ] &&
        eval "$(xdotool getwindowgeometry --shell "$report" 2>/dev/null)" &&
        [ "$WIDTH" -eq 640 ]
}
wait_for report_shown || fail "Update Site did not ask before writing"
question=$report
cmp "$original" "$other" || fail "Update Site wrote a page before it asked"
xdotool windowfocus --sync "$question"
xdotool key alt+y

printf '%s\r\n' '<HTML><TITLE>Other</TITLE><BODY>' '<ADDRESS>Other / Pat Lee</ADDRESS>' \
    '</BODY></HTML>' >"$expected"
wait_for cmp -s "$expected" "$other" || true
cmp "$expected" "$other" || fail "Update Site did not write the other page's address line"
# The report comes last and takes the focus.
wait_for report_shown || fail "Update Site showed no report"
xdotool windowfocus --sync "$report"
xdotool key Return

exit_program
echo "PASS"
