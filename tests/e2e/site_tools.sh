#!/bin/sh
# Starts the real program on a virtual display with a page that has a fault,
# checks it with Tools > Check Page, jumps to the fault with Enter and types
# there, saves, then updates the address lines of the page's folder with
# Tools > Update Site... and checks the bytes of both pages.
#
# Usage: site_tools.sh path/to/quillfen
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

# A home of its own; no revision date, so the address line is known.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME/quillfen" "$XDG_CACHE_HOME" "$work/site/sub"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '"pat@example.org","Pat Lee",1,0,1,1,1,1,1,0,0\r\n' >"$XDG_CONFIG_HOME/quillfen/html.cfg"
cd "$work"

page="$work/site/index.html"
printf '%s\r\n' '<HTML>' '<HEAD>' '<TITLE>Home</TITLE>' '</HEAD>' '<BODY>' \
    '<P>Hello <FOO>there</FOO>' '<ADDRESS> </ADDRESS>' '</BODY>' >"$page"
printf '</HTML>' >>"$page"
other="$work/site/sub/other.htm"
printf '%s\r\n' '<HTML><TITLE>Other</TITLE><BODY>' '</BODY></HTML>' >"$other"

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

answer_no_if_asked() {
    for _ in $(seq 15); do
        for window in $(xdotool search --onlyvisible --name '^Quillfen$' 2>/dev/null); do
            xdotool windowfocus --sync "$window"
            xdotool key alt+n
            return
        done
        sleep 0.2
    done
}

"$program" "$page" &
pid=$!

main=$(find_window '^Quillfen - index.html$') || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
xdotool key alt+t c
check=$(find_window '^Quillfen - Check Page$') || fail "Tools > Check Page showed no window"
# The rows: the missing document type, then the unknown element.
xdotool windowfocus --sync "$check"
xdotool key Down Return
sleep 0.5
xdotool type --delay 20 "X"
xdotool windowfocus --sync "$main"
xdotool key ctrl+s
sleep 1

expected="$work/expected.html"
printf '%s\r\n' '<HTML>' '<HEAD>' '<TITLE>Home</TITLE>' '</HEAD>' '<BODY>' \
    '<P>Hello X<FOO>there</FOO>' '<ADDRESS>Home / Pat Lee</ADDRESS>' '</BODY>' >"$expected"
printf '</HTML>' >>"$expected"
cmp "$expected" "$page" || fail "the character did not go where Check Page pointed"

xdotool windowfocus --sync "$main"
xdotool key alt+t i
folder=$(find_window '^Quillfen - Update Site$') || fail "Tools > Update Site asked for no folder"
xdotool windowfocus --sync "$folder"
xdotool type --delay 20 "$work/site"
xdotool key Return
sleep 1
report=$(find_window '^Quillfen - Update Site$') || fail "Update Site showed no report"
xdotool windowfocus --sync "$report"
xdotool key Return

printf '%s\r\n' '<HTML><TITLE>Other</TITLE><BODY>' '<ADDRESS>Other / Pat Lee</ADDRESS>' \
    '</BODY></HTML>' >"$expected"
cmp "$expected" "$other" || fail "Update Site did not write the other page's address line"

# File > Exit. Every key in the editor, Alt included, marks the page changed,
# so the program may ask whether to save it first: the answer is No.
xdotool windowfocus --sync "$main"
xdotool key alt+f x
answer_no_if_asked
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
wait "$pid" || fail "the program ended with status $?"
pid=""
echo "PASS"
