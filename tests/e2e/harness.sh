# The common ground of the scripts that drive the real program on a virtual
# display (tests/e2e/*.sh, bench/recovery_latency.sh); sourced, POSIX sh.
#
#   need_tools TOOL...     exits 77 (skipped) unless every TOOL is installed
#   begin [XVFB_ARG...]    a work folder, a virtual display and a home of the
#                          script's own, all gone again when the script ends
#   make_home DIR [CFG]    a home with html.cfg holding the line CFG
#   use_home DIR           the program's folders are those of that home
#   start_program ARG...   runs the program in the background; pid is its id
#
# begin expects `program` to hold the path of the program; the scripts set
# `main` to the id of the main window once it is found.

pid=""
xvfb=""

need_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# Every script has its own X server; the server picks a free display number
# itself and reports it once it accepts connections, so that servers started
# at the same moment never pick the same one. -noreset keeps the keyboard
# layout and the rest of the server's state when the last client leaves.
start_display() {
    auth="$work/Xauthority"
    touch "$auth"
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    # One entry for any display number: the number is known only once the
    # server runs, and the server reads the file when it starts.
    echo "ffff 0000 0000 0012 4d49542d4d414749432d434f4f4b49452d31 0010 $cookie" |
        xauth -q -f "$auth" nmerge -
    mkfifo "$work/display"
    Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$auth" -screen 0 1024x768x24 "$@" \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    number=""
    read -r number <"$work/display" || true
    if [ -z "$number" ]; then
        cat "$work/xvfb.log"
        fail "the virtual display did not start"
    fi
    export DISPLAY=":$number" XAUTHORITY="$auth"
}

cleanup() {
    if [ -n "$pid" ]; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}

begin() {
    need_tools Xvfb xauth xdotool
    work=$(mktemp -d)
    trap cleanup EXIT
    # A signal ends the script through its exit, and so through cleanup.
    trap 'exit 1' HUP INT TERM
    start_display "$@"
    make_home "$work/home"
    use_home "$work/home"
    cd "$work"
}

make_home() {
    mkdir -p "$1/.config/quillfen" "$1/.cache" "$1/.local/state" "$1/runtime"
    chmod 700 "$1/runtime"
    if [ -n "${2:-}" ]; then
        printf '%s\r\n' "$2" >"$1/.config/quillfen/html.cfg"
    fi
}

use_home() {
    export HOME="$1"
    export XDG_CONFIG_HOME="$1/.config"
    export XDG_CACHE_HOME="$1/.cache"
    export XDG_STATE_HOME="$1/.local/state"
    export XDG_RUNTIME_DIR="$1/runtime"
    export QT_QPA_PLATFORM=xcb
}

# Settings with no tool window and no address line, so that a save writes
# exactly what was typed.
plain_settings='"","",1,0,1,0,1,1,1,1,1'

write_settings() {
    printf '%s\r\n' "$1" >"$XDG_CONFIG_HOME/quillfen/html.cfg"
}

fail() {
    show_stderr
    echo "FAIL: $*"
    for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        echo "  window: $(xdotool getwindowname "$window" 2>/dev/null)"
    done
    exit 1
}

# Runs the command until it succeeds, five times a second; fails after 20
# seconds.
wait_for() {
    for _ in $(seq 100); do
        if "$@"; then
            return 0
        fi
        sleep 0.2
    done
    return 1
}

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

# A visible window titled "Quillfen" other than the main window: the
# program's question. Fails after 20 seconds.
find_question() {
    for _ in $(seq 100); do
        for window in $(xdotool search --onlyvisible --name '^Quillfen$' 2>/dev/null); do
            if [ "$window" != "${main:-}" ]; then
                echo "$window"
                return 0
            fi
        done
        sleep 0.2
    done
    return 1
}

answer() {
    xdotool windowfocus --sync "$1"
    xdotool key "$2"
}

start_program() {
    started=$((${started:-0} + 1))
    stderr_log="$work/program-$started.err"
    "$program" "$@" 2>"$stderr_log" &
    pid=$!
}

# What the last program started wrote to its standard error, shown in the
# script's own output.
show_stderr() {
    if [ -n "${stderr_log:-}" ] && [ -s "$stderr_log" ]; then
        cat "$stderr_log" >&2
        : >"$stderr_log"
    fi
}

# Whether the program aborted only because LeakSanitizer's own tracer
# crashed while it stopped the threads at exit, a fault of the sanitizer
# that comes now and then whatever the program does: the leak check did not
# run and reported nothing.
leak_tracer_crashed() {
    [ "$status" -eq 134 ] &&
        grep -q '^Tracer caught signal' "$stderr_log" &&
        grep -q 'LeakSanitizer has encountered a fatal error' "$stderr_log" &&
        ! grep -q 'ERROR: \(Address\|Leak\|Undefined\)Sanitizer\|runtime error:' "$stderr_log"
}

# Ends the program with the signal (default TERM) and waits for it.
stop_program() {
    kill -"${1:-TERM}" "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    show_stderr
}

# Waits up to 20 seconds for the program to end and sets status to its exit
# status.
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
    if leak_tracer_crashed; then
        echo "note: LeakSanitizer's tracer crashed at exit; no leak check this run"
        status=0
    fi
    show_stderr
}

window_shown() {
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

program_ended() {
    ! kill -0 "$pid" 2>/dev/null
}

# Runs the command until it succeeds, and meanwhile answers No once if the
# program asks a question (every key in the editor, Ctrl and Alt included,
# marks the page changed, so it may ask whether to save it first); fails
# after 20 seconds.
answering_no_until() {
    answered=""
    for _ in $(seq 100); do
        if "$@"; then
            return 0
        fi
        if [ -z "$answered" ]; then
            for window in $(xdotool search --onlyvisible --name '^Quillfen$' 2>/dev/null); do
                if [ "$window" != "$main" ]; then
                    answer "$window" alt+n
                    answered=1
                    break
                fi
            done
        fi
        sleep 0.2
    done
    return 1
}

# File > Exit, which must end the program with status 0.
exit_program() {
    xdotool windowfocus --sync "$main"
    xdotool key alt+f x
    answering_no_until program_ended || fail "File > Exit did not end the program"
    wait_ended
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
