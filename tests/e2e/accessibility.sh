#!/bin/sh
# The real program read by an assistive technology client on a virtual
# display: a session bus and the accessibility bus of its own, the program
# started before the client turns ScreenReaderEnabled on (as a screen reader
# does), then tests/e2e/accessibility.py.
#
# Usage: accessibility.sh path/to/quillfen
# Exits 77 (skipped) when Xvfb, xdotool, dbus-launch, gdbus or pyatspi is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"

program=$(realpath "$1")
need_tools dbus-launch gdbus
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: python3-pyatspi is not installed"
    exit 77
fi
begin
write_settings "$plain_settings"
printf '<P>hello</P>' >"$work/page.html"

eval "$(dbus-launch --sh-syntax)"
trap 'kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true; cleanup' EXIT
status() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<$1>" \
        >/dev/null
}
status false

start_program "$work/page.html"
main=$(find_window '^Quillfen - page.html$') || fail "the page did not open"
xdotool windowfocus --sync "$main"
status true
/usr/bin/python3 "$here/accessibility.py" || fail "the client found faults"
echo "ok"
