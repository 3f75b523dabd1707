#!/bin/sh
# Starts the real program on a virtual display, makes a new page with Ctrl+N,
# saves it with Ctrl+A under a typed name and checks the bytes of the file.
# With SCREENSHOT set to a path, also captures the main window with the tool
# window docked beside it.
#
# Usage: save_new_page.sh path/to/quillfen
# Exits 77 (skipped) when Xvfb, xauth or xdotool is missing.
set -eu
. "$(dirname "$0")/harness.sh"

program=$(realpath "$1")
if [ -n "${SCREENSHOT:-}" ]; then
    need_tools import
fi
begin
# Settings that make the address line predictable.
write_settings '"pat@example.org","Pat Lee",1,1,1,1,1,1,1,1,0'

start_program
main=$(find_window '^Quillfen$') || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
xdotool key ctrl+n
answering_no_until window_shown '^Quillfen - New Document$' || fail "Ctrl+N made no new document"

# Without a window manager nobody gives the focus back to the main window.
xdotool windowfocus --sync "$main"
xdotool key ctrl+a
dialog=$(find_window '^Save HTML File$') || fail "Ctrl+A showed no Save dialog"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$work/page"
xdotool key Return

find_window '^Quillfen - page.html$' >/dev/null || fail "the caption did not name the saved file"

expected="$work/expected.html"
printf '%s\r\n' '<HTML>' '<HEAD>' '<TITLE> </TITLE>' '</HEAD>' '<BODY>' '' '' '<HR>' \
    '<ADDRESS>Pat Lee / <A HREF="mailto:pat@example.org"> pat@example.org </A></ADDRESS>' \
    '</BODY>' >"$expected"
printf '</HTML>' >>"$expected"
cmp "$expected" "$work/page.html" || fail "the saved page differs from the expected bytes"

if [ -n "${SCREENSHOT:-}" ]; then
    find_window '^Tools$' >/dev/null || fail "the tool window did not appear"
    sleep 1
    import -window root -crop 520x450+82+110 +repage "$SCREENSHOT"
fi

# File > Exit: nothing to save, so the program ends at once.
exit_program
echo "PASS"
