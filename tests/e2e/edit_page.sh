#!/bin/sh
# Starts the real program on a virtual display with a page, replaces in it
# through the Replace window, inserts a rule from the Insert menu by its
# letters, and saves after each step and after undoing each of them, checking
# the bytes of the file every time.
#
# Usage: edit_page.sh path/to/quillfen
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
        kill "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# A home of its own; the address line is not updated on save, so the page
# holds only what is typed.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME/quillfen" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '"","",1,0,1,0,1,1,1,1,1\r\n' >"$XDG_CONFIG_HOME/quillfen/html.cfg"
cd "$work"
printf '<P><b>x</b> <b>y</b></P>' >"$work/page.html"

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

# Saves with Ctrl+S (the page is named: no dialog) and compares the file
# with the bytes printf makes of $1.
expect_saved() {
    printf "$1" >"$work/expected"
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+s
    for _ in $(seq 25); do
        cmp -s "$work/expected" "$work/page.html" && return 0
        sleep 0.2
    done
    fail "$2: the file holds '$(cat "$work/page.html")'"
}

"$program" "$work/page.html" &
pid=$!

main=$(find_window '^Quillfen - page.html$') || fail "the page did not open"
xdotool windowfocus --sync "$main"
xdotool key ctrl+h
replace=$(find_window '^Quillfen - Replace$') || fail "Ctrl+H showed no Replace window"
xdotool windowfocus --sync "$replace"
xdotool type --delay 20 '<b>'
xdotool key Tab
xdotool type --delay 20 '<STRONG>'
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

# File > Exit; the keys marked the page changed, so the answer is No.
xdotool key alt+f x
for _ in $(seq 15); do
    for window in $(xdotool search --onlyvisible --name '^Quillfen$' 2>/dev/null); do
        xdotool windowfocus --sync "$window"
        xdotool key alt+n
        break 2
    done
    sleep 0.2
done
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
    fail "File > Exit did not end the program"
fi
wait "$pid" || fail "the program ended with status $?"
pid=""
echo "PASS"
