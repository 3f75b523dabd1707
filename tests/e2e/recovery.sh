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
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -eu

program=$(realpath "$1")

for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

if [ -z "${QUILLFEN_E2E_DISPLAY:-}" ]; then
    export QUILLFEN_E2E_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        echo "  window: $(xdotool getwindowname "$window" 2>/dev/null)"
    done
    exit 1
}

export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME/quillfen" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No tool window and no address line, so the page holds only what is typed.
printf '"","",1,0,1,0,1,1,1,1,1\r\n' >"$XDG_CONFIG_HOME/quillfen/html.cfg"
recovery="$XDG_STATE_HOME/quillfen/recovery"
cd "$work"

# The first visible window whose title matches; fails after 20 seconds.
find_window() {
    for _ in $(seq 100); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) || true
        if [ -n "$found" ]; then
            echo "$found" | head -n 1
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# A visible window titled "Quillfen" other than the main window: the save
# question. Fails after 20 seconds.
find_question() {
    for _ in $(seq 100); do
        for window in $(xdotool search --onlyvisible --name '^Quillfen$' 2>/dev/null); do
            if [ "$window" != "$main" ]; then
                echo "$window"
                return 0
            fi
        done
        sleep 0.2
    done
    return 1
}

# Waits until a recovery file holds the text; fails after 20 seconds.
wait_for_kept() {
    for _ in $(seq 100); do
        if grep -qsF "$1" "$recovery"/*.recovery; then
            return 0
        fi
        sleep 0.2
    done
    return 1
}

recovery_files() {
    find "$recovery" -name '*.recovery' 2>/dev/null | wc -l
}

start() {
    "$program" "$@" &
    pid=$!
}

# Waits for the program to end and sets status to its exit status.
wait_ended() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then
        return 1
    fi
    status=0
    wait "$pid" || status=$?
    pid=""
}

answer() {
    xdotool windowfocus --sync "$1"
    xdotool key "$2"
}

# File > Exit, answering No if the program asks to save.
exit_program() {
    xdotool windowfocus --sync "$main"
    xdotool key alt+f x
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        for window in $(xdotool search --onlyvisible --name '^Quillfen$' 2>/dev/null); do
            if [ "$window" != "$main" ]; then
                answer "$window" alt+n
                break 2
            fi
        done
        sleep 0.2
    done
    wait_ended || fail "File > Exit did not end the program"
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# 1. Typed, killed, recovered, saved.
printf '<P>on disk</P>' >page.html
start page.html
main=$(find_window '^Quillfen - page.html$') || fail "the page did not open"
xdotool windowfocus --sync "$main"
xdotool type --delay 20 "typed "
wait_for_kept "typed <P>on disk</P>" || fail "no recovery file held the typed text"
[ "$(stat -c %a "$recovery")" = 700 ] || fail "the recovery folder is not private"
for file in "$recovery"/*.recovery; do
    [ "$(stat -c %a "$file")" = 600 ] || fail "$file is readable by others"
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=""
[ "$(cat page.html)" = '<P>on disk</P>' ] || fail "the page changed on disk by itself"

start page.html
box=$(find_window '^Quillfen - Recover$') || fail "the next start offered nothing"
answer "$box" alt+y
main=$(find_window '^Quillfen - page.html$') || fail "the recovered page is not named"
xdotool windowfocus --sync "$main"
[ "$(cat page.html)" = '<P>on disk</P>' ] || fail "recovering wrote the page"
xdotool key ctrl+s
for _ in $(seq 50); do
    [ "$(cat page.html)" = 'typed <P>on disk</P>' ] && break
    sleep 0.2
done
[ "$(cat page.html)" = 'typed <P>on disk</P>' ] || fail "Ctrl+S did not save the recovered text"
[ "$(recovery_files)" -eq 0 ] || fail "the recovery file outlived the save"
exit_program

# 2. SIGTERM asks; a second one ends at once; the next start offers the text.
start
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

start
box=$(find_window '^Quillfen - Recover$') || fail "the next start did not offer the text"
answer "$box" alt+n
main=$(find_window '^Quillfen$') || fail "the main window did not appear"
for _ in $(seq 50); do
    [ "$(recovery_files)" -eq 0 ] && break
    sleep 0.2
done
[ "$(recovery_files)" -eq 0 ] || fail "No left the recovery file"
exit_program

# 3. Rewritten from outside, then Ctrl+S: asked, Cancel keeps the disk's bytes.
printf 'first' >other.html
start other.html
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
grep -qsF "mine first" "$recovery"/*.recovery || fail "the text kept aside did not outlive the exit"
echo "PASS"
