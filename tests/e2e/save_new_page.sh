#!/bin/sh
# Starts the real program on a virtual display, makes a new page with Ctrl+N,
# saves it with Ctrl+A under a typed name and checks the bytes of the file.
# With SCREENSHOT set to a path, also captures the main window with the tool
# window docked beside it.
#
# Usage: save_new_page.sh path/to/quillfen
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -eu

program=$(realpath "$1")

for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
if [ -n "${SCREENSHOT:-}" ] && ! command -v import >/dev/null 2>&1; then
    echo "skipped: ImageMagick's import is not installed"
    exit 77
fi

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

# A home of its own, with settings that make the address line predictable.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME/quillfen" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '"pat@example.org","Pat Lee",1,1,1,1,1,1,1,1,0\r\n' >"$XDG_CONFIG_HOME/quillfen/html.cfg"
cd "$work"

# The first visible window whose title matches; fails after 20 seconds. A
# search can fail by itself while some window is being destroyed, so it is
# simply tried again.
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

# Every key in the editor, Ctrl and Alt included, marks the page changed, so
# the program may ask whether to save it first: the answer is No.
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

"$program" &
pid=$!

main=$(find_window '^Quillfen$') || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
xdotool key ctrl+n
answer_no_if_asked
find_window '^Quillfen - New Document$' >/dev/null || fail "Ctrl+N made no new document"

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
