#!/bin/sh
# Starts the real program on a virtual display with an older page in Latin-1,
# types accented letters into it through the keyboard, saves it with Ctrl+S
# and checks that the file is still Latin-1 throughout: every letter outside
# ASCII one byte, no UTF-8 next to the page's own bytes.
#
# Usage: type_in_latin1_page.sh path/to/quillfen
# Exits 77 (skipped) when xvfb-run, xdotool or setxkbmap is missing.
set -eu

program=$(realpath "$1")

for tool in xvfb-run xdotool setxkbmap; do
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

# A home of its own; no tool window and no address line, so the page changes
# only by what is typed.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME/quillfen" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '"","",1,0,1,0,1,1,1,1,1\r\n' >"$XDG_CONFIG_HOME/quillfen/html.cfg"
cd "$work"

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
            if [ "$window" != "$main" ]; then
                xdotool windowfocus --sync "$window"
                xdotool key alt+n
                return
            fi
        done
        sleep 0.2
    done
}

# A keyboard with é on a key of its own: xdotool would otherwise remap a key
# for it just before pressing it, and the program may see the press before
# the new map.
setxkbmap fr || fail "no French keyboard layout to type é with"

# caf\351 cr\350me: "café crème" in Latin-1.
printf '<P>caf\351 cr\350me</P>\r\n' >"$work/old.html"
"$program" "$work/old.html" &
pid=$!

main=$(find_window '^Quillfen - old.html$') || fail "the page did not open"
xdotool windowfocus --sync "$main"
# The caret is at the start of the page.
xdotool type --delay 50 "été "
xdotool key ctrl+s

expected="$work/expected.html"
printf '\351t\351 <P>caf\351 cr\350me</P>\r\n' >"$expected"
for _ in $(seq 50); do
    cmp -s "$expected" "$work/old.html" && break
    sleep 0.2
done
cmp "$expected" "$work/old.html" || {
    od -c "$work/old.html"
    fail "the saved page is not the Latin-1 page with the typed letters"
}

xdotool windowfocus --sync "$main"
xdotool key alt+f x
answer_no_if_asked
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
