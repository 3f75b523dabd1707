#!/bin/bash
# What a user sees on big pages: Quillfen beside Geany on a virtual X server.
#
# Both programs run the same way, alternately, RUNS times each (default 3).
# Keys and clicks go in through XTEST and every change of the screen comes
# back through X Damage (bench/screen_probe.cpp); "idle" means no screen
# change taller than a line (a caret blink) and no busy stretch of the
# process for 400 ms.
# Measures:
#   - a key to the first screen change, typing a character and moving the
#     caret Left, at the end and in the middle of a 10 MB page, and Page Down
#     from the middle (within one refresh of a 60 Hz screen);
#   - Tools > Scan Document on that page until idle, and the first key after;
#   - opening the 10 MB and a 50 MB page until idle, a 5 MB and a 20 MB page
#     that are one line each;
#   - Ctrl+End in a 200 MB page while it is still being wrapped in the
#     background, until the text shown settles, and keys typed there while
#     the wrapping goes on; Ctrl+End in that page once it is idle.
# Prints every figure, then the medians, the ratio Quillfen / Geany and
# whether each goal holds; exits non-zero when one does not.
#
# Needs Xvfb, Geany and the X development files: bench/setup-screen.sh.
# Usage: bench/screen.sh   (environment: BUILD_DIR, RUNS, HEAVY_RUNS for the
# 50, 20 and 200 MB rows, TIMEOUT seconds for any one wait, default 180,
# PAGES: the pages to run, some of "10mb line-5mb 50mb line-20mb 200mb",
# default all; rows of the others are left out of the table; SPELLING=1 runs
# Quillfen with View > Check Spelling As You Type on; SEARCH_SITE=FOLDER:
# while Quillfen is measured on the 10 MB page, a second Quillfen window runs
# Find in Site of the regular expression [a-z] over FOLDER, a long search
# with a full result list (bench/make_site.py makes a site of 10,000 pages).
# That window is on a second virtual X server, so that its paints are not
# taken for the measured window's.)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
runs=${RUNS:-3}
heavy_runs=${HEAVY_RUNS:-$runs}
timeout_s=${TIMEOUT:-180}
probe=$build/bench/screen_probe
keys=9
pages=" ${PAGES:-10mb line-5mb 50mb line-20mb 200mb} "

# Whether the page named $1 is one of those to run.
wanted() {
    [[ $pages == *" $1 "* ]]
}

median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Appends "row program value" to the results.
record() {
    echo "$1 $2 $3" >>"$results"
    printf '  %-14s %-9s %10s\n' "$1" "$2" "$3"
}

# The first figure of every line `screen_probe keys` printed, one row.
record_keys() {
    local row=$1 program=$2
    while read -r first _; do
        record "$row" "$program" "$first"
    done
}

start() {
    local program=$1 page=$2 name
    name=$(basename "$page")
    if [ "$program" = Quillfen ]; then
        # What the last run left unsaved would be offered back first.
        rm -rf "$XDG_STATE_HOME/quillfen"
        "$probe" launch "$name" "$timeout_s" -- "$build/quillfen" "$page"
    else
        "$probe" launch "$name" "$timeout_s" -- geany -i -s -m -c "$work/geany" "$page"
    fi
}

stop() {
    local pid=$1 waited=0
    kill "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null && [ $waited -lt 50 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -9 "$pid" 2>/dev/null || true
}

# Opens the page, records the time until idle under `row`, leaves the
# program's pid in $pid.
open_page() {
    local row=$1 program=$2 page=$3 shown idle
    read -r pid shown idle < <(start "$program" "$page")
    record "$row" "$program" "$idle"
}

# The caret into the middle of the page: the middle of the scroll bar (Qt
# jumps there on the middle button, GTK on the first; Geany's bar runs from
# 121 to 548 in its window of 900 by 600), then a click in the text.
to_middle() {
    local program=$1 name=$2
    if [ "$program" = Quillfen ]; then
        "$probe" click "$name" -15 mid 2
    else
        "$probe" click "$name" -8 335 1
    fi
    "$probe" idle "$pid" "$timeout_s" >/dev/null
    "$probe" click "$name" mid mid 1
    "$probe" idle "$pid" "$timeout_s" >/dev/null
}

# The keys that type `text` (letters, digits, "/", "-", "." and "_").
keys_of() {
    local text=$1 i c
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        case $c in
            /) echo slash ;;
            -) echo minus ;;
            .) echo period ;;
            _) echo shift+underscore ;;
            [A-Z]) echo "shift+${c,,}" ;;
            *) echo "$c" ;;
        esac
    done
}

# A second Quillfen on its own X server: Find in Site of [a-z] over
# $SEARCH_SITE, started; leaves the pids in $search_pid and $search_x.
start_search() {
    local display typed
    Xvfb -displayfd 3 -screen 0 1600x1200x24 3>"$work/display" >/dev/null 2>&1 &
    search_x=$!
    while [ ! -s "$work/display" ]; do sleep 0.1; done
    display=:$(cat "$work/display")
    rm "$work/display"
    read -r search_pid _ _ < <(DISPLAY=$display "$probe" launch Quillfen "$timeout_s" -- \
        "$build/quillfen" --new-window)
    DISPLAY=$display "$probe" command "$search_pid" Quillfen "$timeout_s" ctrl+shift+f >/dev/null
    mapfile -t typed < <(keys_of "$(realpath "$SEARCH_SITE")")
    # The pattern, the regular expression box, the folder, then Find. The
    # wait after Find runs out at once: the search keeps the process busy.
    DISPLAY=$display "$probe" command "$search_pid" "Find in Site" 0.1 \
        bracketleft a minus z bracketright alt+x alt+o ctrl+a "${typed[@]}" Return >/dev/null ||
        true
}

# Whether the search window still works (used processor time in half a
# second), then both of its processes ended.
stop_search() {
    local before after
    before=$(awk '{ print $14 + $15 }' "/proc/$search_pid/stat")
    sleep 0.5
    after=$(awk '{ print $14 + $15 }' "/proc/$search_pid/stat")
    if [ "$after" -gt "$before" ]; then
        echo "  (the search in the other window was still running)"
    else
        echo "  (the search in the other window had ended: its rows ran without it)"
    fi
    stop "$search_pid"
    stop "$search_x"
}

session_10mb() {
    local program=$1 name searching=0
    name=$(basename "$page10")
    if [ "$program" = Quillfen ] && [ -n "${SEARCH_SITE:-}" ]; then
        start_search
        searching=1
    fi
    open_page open-10mb "$program" "$page10"
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+End >/dev/null
    "$probe" keys "$pid" "$name" x "$keys" | record_keys type-end "$program"
    "$probe" keys "$pid" "$name" Left "$keys" | record_keys left-end "$program"
    to_middle "$program" "$name"
    "$probe" keys "$pid" "$name" x "$keys" | record_keys type-middle "$program"
    "$probe" keys "$pid" "$name" Left "$keys" | record_keys left-middle "$program"
    "$probe" keys "$pid" "$name" Next "$keys" | record_keys page-down "$program"
    if [ "$program" = Quillfen ]; then
        local scan
        for _ in 1 2; do
            "$probe" command "$pid" "$name" "$timeout_s" ctrl+End >/dev/null
            read -r _ _ scan < <("$probe" command "$pid" "$name" "$timeout_s" alt+t s)
            record scan Quillfen "$scan"
            "$probe" keys "$pid" "$name" x 1 | record_keys key-after-scan Quillfen
        done
    fi
    stop "$pid"
    if [ $searching = 1 ]; then stop_search; fi
}

session_open() {
    local row=$1 program=$2 page=$3
    open_page "$row" "$program" "$page"
    stop "$pid"
}

# Ctrl+End twice: a few seconds after the page shows, while the editor
# still wraps it in the background, until the text shown settles, then keys
# typed there while the wrapping goes on; and once it has gone idle.
session_200mb() {
    local settled idle name
    name=$(basename "$page200")
    rm -rf "$XDG_STATE_HOME/quillfen"
    read -r pid _ _ < <("$probe" launch "$name" 5 -- "$build/quillfen" "$page200")
    read -r _ settled < <("$probe" settle "$pid" "$name" "$timeout_s" ctrl+End)
    record ctrl-end-200mb Quillfen "$settled"
    "$probe" keys "$pid" "$name" x 5 | record_keys key-while-wrapping Quillfen
    "$probe" idle "$pid" "$timeout_s" >/dev/null
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+Home >/dev/null
    read -r _ _ idle < <("$probe" command "$pid" "$name" "$timeout_s" ctrl+End)
    record ctrl-end-200mb-idle Quillfen "$idle"
    stop "$pid"
}

# row, caption, goal: "geany" (at most Geany's figure), "geany-key" (at most
# Geany's typing at the end), or a figure in milliseconds.
report_row() {
    local row=$1 caption=$2 goal=$3 q g target verdict
    q=$(awk -v r="$row" '$1 == r && $2 == "Quillfen" { print $3 }' "$results" | median)
    g=$(awk -v r="$row" '$1 == r && $2 == "Geany" { print $3 }' "$results" | median)
    if [ "$q" = - ] && [ "$g" = - ]; then
        return 0
    fi
    case $goal in
        geany) target=$g ;;
        geany-key)
            target=$(awk '$1 == "type-end" && $2 == "Geany" { print $3 }' "$results" | median)
            ;;
        *) target=$goal ;;
    esac
    awk -v c="$caption" -v q="$q" -v g="$g" -v t="$target" -v goal="$goal" 'BEGIN {
        ratio = (g == "-" || g <= 0 || q < 0) ? "-" : sprintf("%.2f", q / g)
        ok = (q >= 0 && t != "-" && t >= 0 && q <= t) || (q >= 0 && t < 0 && goal ~ /geany/)
        printf "%-52s %10s %10s %6s  <= %-8s %s\n", c, q, g, ratio,
            (goal ~ /^[0-9]+$/) ? goal : t, ok ? "met" : "missed"
        exit !ok }'
}

compare() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # Private homes with the default settings: neither program reads or
    # writes the user's files, and Quillfen starts without its notice about
    # a missing settings file.
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
    export XDG_STATE_HOME=$work/home/.local/state XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$XDG_CONFIG_HOME/quillfen" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$work/geany"
    chmod 700 "$XDG_RUNTIME_DIR"
    printf '"writer@example.org","A. Writer",1,0,1,1,1,1,1,1,1\r\n' \
        >"$XDG_CONFIG_HOME/quillfen/html.cfg"
    if [ "${SPELLING:-0}" = 1 ]; then
        printf '[view]\ncheckSpellingAsYouType=true\n' >"$XDG_CONFIG_HOME/quillfen/quillfen.conf"
        # The pages hold no LANG: the desktop's language is theirs.
        export LANG=en_US.UTF-8
    fi

    local mb=$((1024 * 1024))
    page10=$work/page-10mb.html
    page200=$work/page-200mb.html
    local page50=$work/page-50mb.html line5=$work/line-5mb.html line20=$work/line-20mb.html
    if wanted 10mb; then "$build/bench/quillfen_bench" --write-page=$((10 * mb)):"$page10"; fi
    if wanted 50mb; then "$build/bench/quillfen_bench" --write-page=$((50 * mb)):"$page50"; fi
    if wanted 200mb; then "$build/bench/quillfen_bench" --write-page=$((200 * mb)):"$page200"; fi
    if wanted line-5mb; then
        "$build/bench/quillfen_bench" --write-line-page=$((5 * mb)):"$line5"
    fi
    if wanted line-20mb; then
        "$build/bench/quillfen_bench" --write-line-page=$((20 * mb)):"$line20"
    fi

    results=$work/results
    : >"$results"
    echo "Every figure in ms (row, program, value):"
    for run in $(seq 1 "$runs"); do
        for program in Quillfen Geany; do
            if wanted 10mb; then session_10mb "$program"; fi
            if wanted line-5mb; then session_open open-line-5mb "$program" "$line5"; fi
        done
    done
    for run in $(seq 1 "$heavy_runs"); do
        if wanted 50mb; then
            for program in Quillfen Geany; do
                session_open open-50mb "$program" "$page50"
            done
        fi
        if wanted line-20mb; then session_open open-line-20mb Quillfen "$line20"; fi
        if wanted 200mb; then session_200mb; fi
    done

    echo
    echo "Medians in ms ($runs runs; $heavy_runs for the 50, 20 and 200 MB pages;" \
        "-1: not idle within ${timeout_s} s)"
    printf '%-52s %10s %10s %6s  %-11s %s\n' measure Quillfen Geany ratio goal verdict
    local verdict=0
    report_row type-end "key to paint, typing at the end of a 10 MB page" geany || verdict=1
    report_row type-middle "key to paint, typing in the middle" geany || verdict=1
    report_row left-end "caret Left at the end" geany || verdict=1
    report_row left-middle "caret Left in the middle" geany || verdict=1
    report_row page-down "Page Down from the middle, key to paint" 17 || verdict=1
    report_row scan "Scan Document on the 10 MB page, until idle" 500 || verdict=1
    report_row key-after-scan "first key after that scan" geany-key || verdict=1
    report_row open-10mb "after opening the 10 MB page, until idle" 1000 || verdict=1
    report_row open-50mb "after opening a 50 MB page, until idle" 3000 || verdict=1
    report_row open-line-5mb "open a 5 MB page that is one line, until idle" geany || verdict=1
    report_row open-line-20mb "open a 20 MB one-line page, until idle" 3000 || verdict=1
    report_row ctrl-end-200mb "Ctrl+End in a 200 MB page 5 s after it opens" 1000 || verdict=1
    report_row key-while-wrapping "a key typed there while the page still wraps" geany-key ||
        verdict=1
    report_row ctrl-end-200mb-idle "Ctrl+End in that page once it is idle" 1000 || verdict=1
    return $verdict
}

if [ -z "${QUILLFEN_SCREEN_INSIDE:-}" ]; then
    for tool in xvfb-run Xvfb geany "$probe"; do
        if ! command -v "$tool" >/dev/null; then
            echo "screen.sh: $tool is missing; run bench/setup-screen.sh and build" >&2
            exit 2
        fi
    done
    export QUILLFEN_SCREEN_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$@"
fi
compare
