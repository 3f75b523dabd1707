#!/bin/sh
# The real program on a virtual display, killed and signalled with unsaved
# changes, and saving over a page another program rewrote:
#   1. typed text outlives kill -KILL: the next start offers it, Yes, Ctrl+S
#      writes it to the page;
#   2. kill -TERM asks whether to save, a second one ends the program, and
#      the next start offers the text (No deletes it);
#   3. a page rewritten from outside, then Ctrl+S: the program asks first, and
#      Cancel leaves the outside bytes on disk; back in the window it offers
#      to reload, which keeps the unsaved text for the next start.
#
# Usage: recovery.sh path/to/quillfen
# Exits 77 (skipped) when Xvfb, xauth or xdotool is missing.
set -eu
. "$(dirname "$0")/harness.sh"

program=$(realpath "$1")
begin
# No tool window and no address line, so the page holds only what is typed.
write_settings "$plain_settings"
recovery="$XDG_STATE_HOME/quillfen/recovery"

kept() {
    grep -qsF "$1" "$recovery"/*.recovery
}

# Waits until a recovery file holds the text; fails after 20 seconds.
wait_for_kept() {
    wait_for kept "$1"
}

recovery_files() {
    find "$recovery" -name '*.recovery' 2>/dev/null | wc -l
}

none_kept() {
    [ "$(recovery_files)" -eq 0 ]
}

# 1. Typed, killed, recovered, saved.
printf '<P>on disk</P>' >page.html
start_program page.html
main=$(find_window '^Quillfen - page.html$') || fail "the page did not open"
xdotool windowfocus --sync "$main"
xdotool type --delay 20 "typed "
wait_for_kept "typed <P>on disk</P>" || fail "no recovery file held the typed text"
[ "$(stat -c %a "$recovery")" = 700 ] || fail "the recovery folder is not private"
for file in "$recovery"/*.recovery; do
    [ "$(stat -c %a "$file")" = 600 ] || fail "$file is readable by others"
done
stop_program KILL
[ "$(cat page.html)" = '<P>on disk</P>' ] || fail "the page changed on disk by itself"

start_program page.html
box=$(find_window '^Quillfen - Recover$') || fail "the next start offered nothing"
answer "$box" alt+y
main=$(find_window '^Quillfen - page.html$') || fail "the recovered page is not named"
xdotool windowfocus --sync "$main"
[ "$(cat page.html)" = '<P>on disk</P>' ] || fail "recovering wrote the page"
xdotool key ctrl+s
saved_recovered() {
    [ "$(cat page.html)" = 'typed <P>on disk</P>' ]
}
wait_for saved_recovered || fail "Ctrl+S did not save the recovered text"
# The page's new name is in place before the save is through: the recovery
# file goes once the folder holding the page is synced.
wait_for none_kept || fail "the recovery file outlived the save"
exit_program

# 2. SIGTERM asks; a second one ends at once; the next start offers the text.
start_program
main=$(find_window '^Quillfen$') || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
xdotool type --delay 20 "words of mine"
# Once the program has the keys (it kept them after the pause), the signal.
wait_for_kept "words of mine" || fail "no recovery file held the typed text"
kill -TERM "$pid"
find_question >/dev/null || fail "SIGTERM with unsaved changes did not ask to save"
kill -0 "$pid" 2>/dev/null || fail "the program ended without waiting for the answer"
kill -TERM "$pid"
wait_ended || fail "a second SIGTERM did not end the program"
[ "$status" -eq 143 ] || fail "a second SIGTERM ended the program with status $status"

start_program
box=$(find_window '^Quillfen - Recover$') || fail "the next start did not offer the text"
answer "$box" alt+n
main=$(find_window '^Quillfen$') || fail "the main window did not appear"
wait_for none_kept || fail "No left the recovery file"
exit_program

# 3. Rewritten from outside, then Ctrl+S: asked, Cancel keeps the disk's bytes.
printf 'first' >other.html
start_program other.html
main=$(find_window '^Quillfen - other.html$') || fail "the page did not open"
xdotool windowfocus --sync "$main"
xdotool type --delay 20 "mine "
printf 'from outside' >other.new
mv other.new other.html
xdotool key ctrl+s
box=$(find_window '^Quillfen - File Changed$') || fail "Ctrl+S did not ask before overwriting"
answer "$box" Escape
sleep 0.5
[ "$(cat other.html)" = 'from outside' ] || fail "Cancel did not keep the outside bytes"
# Back in the main window (without a window manager nobody gives it the focus
# back), the program asks whether to reload: Reload keeps the unsaved text
# aside for the next start.
xdotool windowfocus --sync "$main"
box=$(find_window '^Quillfen - File Changed$') || fail "activation did not offer to reload"
answer "$box" Return
wait_for_kept "mine first" || fail "Reload did not keep the unsaved text"
exit_program
[ "$(cat other.html)" = 'from outside' ] || fail "the outside bytes were overwritten"
kept "mine first" || fail "the text kept aside did not outlive the exit"
echo "PASS"
