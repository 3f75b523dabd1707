#!/bin/bash
# What a user sees on big pages: Quillfen beside Geany on a virtual X server.
#
# Both programs run the same way, alternately, RUNS times each (default 3),
# on the same generated pages. Keys and clicks go in through XTEST and every
# change of the screen comes back through X Damage (bench/screen_probe.cpp);
# "idle" means no screen change taller than a line (a caret blink) and no
# busy stretch of the process for 400 ms.
# Measures (ms unless named otherwise):
#   - a key to the first screen change on a 10 MB page: typing a character
#     and moving the caret Left, Right, Up and Down, at the top, in the middle
#     and at the end; Page Down from the middle (within one refresh of a 60 Hz
#     screen); Page Down held for two seconds from there, the X server's
#     autorepeat set to 100 presses a second, faster than a 60 Hz screen's
#     refresh: the time between two frames (one refresh at most when every
#     press is served within one);
#   - Ctrl+S of that page (changed) until the file is on disk (closed after
#     writing or renamed into place, seen by inotify on its folder; for
#     Quillfen that is after the file's own fsync, before the folder's), and
#     Page Down pressed 5 ms after Ctrl+S: its key to paint;
#   - Find Next of a word that only the page's last line holds, from the top,
#     and Replace All of a common word, both through the program's Find and
#     Replace windows by keys, until the last paint of the text before the
#     program goes idle; beside them, one copy pass of the page in memory;
#   - Tools > Scan Document on that page until idle, and the first key after;
#   - opening the 10 MB and a 50 MB page until idle, with the peak (VmHWM)
#     and the resident (VmRSS) memory after it, in MB;
#   - a 5 MB page that is one line: opening it, then typing at its start,
#     caret Right there after typing, typing at its end and caret Left there
#     after typing; opening a 20 MB one-line page;
#   - Ctrl+End in a 200 MB page while it is still being wrapped in the
#     background, until the text shown settles, and keys typed there while
#     the wrapping goes on; Ctrl+End in that page once it is idle; typing at
#     its top with a pause of a second before each key (the pause after
#     which the program keeps its recovery copy), beside Geany;
#   - a 1 MB page of prose (bench/make_prose.py): typing at the end and in the
#     middle, Page Down held from the middle;
#   - Tools > Spelling... from the top of a 10 MB page whose only unknown word
#     stands at its end, until the window shows it.
# Prints every figure, then for each row the medians with their range
# [min-max] and the ratio Quillfen / Geany, then each goal as PASS or FAIL;
# exits non-zero when one fails.
#
# Needs Xvfb, Geany and the X development files: bench/setup-screen.sh.
# Usage: bench/screen.sh   (environment: BUILD_DIR, the build that holds the
# probe and the page generator; QUILLFEN, the program measured, by default
# BUILD_DIR's; RUNS, HEAVY_RUNS for the 50, 20 and 200 MB rows; KEYS, the
# presses of each key row, default 9; TIMEOUT seconds for any one wait,
# default 180; PAGES: the pages to run, some of "10mb line-5mb 50mb line-20mb
# 200mb prose-1mb spelling-10mb", default all; rows of the others are left out
# of the table; SPELLING=1 runs Quillfen with View > Check Spelling As You
# Type on and adds the spelling goals; SEARCH_SITE=FOLDER: while Quillfen is
# measured on the 10 MB page, a second Quillfen window runs Find in Site of
# the regular expression [a-z] over FOLDER, a long search with a full result
# list (bench/make_site.py makes a site of 10,000 pages), and after each row
# the script notes whether that search was still running (its process still
# used the processor). That window is on a second virtual X server, so that
# its paints are not taken for the measured window's.)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
quillfen=$(realpath -m "${QUILLFEN:-$build/quillfen}")
runs=${RUNS:-3}
heavy_runs=${HEAVY_RUNS:-$runs}
timeout_s=${TIMEOUT:-180}
probe=$build/bench/screen_probe
keys=${KEYS:-9}
pages=" ${PAGES:-10mb line-5mb 50mb line-20mb 200mb prose-1mb spelling-10mb} "
saves=3
# Find Next looks for the word of the page's last line; Replace All puts
# another word for a common one.
find_word=revised
replace_word=river
replacement=stream
# Page Down held this long, the X server repeating it every so many ms.
hold_ms=2000
repeat_ms=10

# Whether the page named $1 is one of those to run.
wanted() {
    [[ $pages == *" $1 "* ]]
}

# The median, minimum and maximum of the figures on the standard input.
stats() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "- - -"; exit }
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}

median() {
    stats | cut -d' ' -f1
}

# Appends "row program value" to the results.
record() {
    echo "$1 $2 $3" >>"$results"
    printf '  %-22s %-9s %10s\n' "$1" "$2" "$3"
}

# The first figure of every line the probe printed, one row.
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
        "$probe" launch "$name" "$timeout_s" -- "$quillfen" "$page"
    else
        # Every run starts from Geany's first settings, dialogs folded.
        rm -rf "$work/geany"
        mkdir -p "$work/geany"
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
    local row=$1 program=$2 page=$3 idle
    read -r pid _ idle < <(start "$program" "$page")
    record "$row" "$program" "$idle"
}

# Peak and resident memory of $pid now, in MB, as peak-SUFFIX and
# resident-SUFFIX.
record_memory() {
    local suffix=$1 program=$2 peak resident
    read -r peak resident < <(awk '/^VmHWM:/ { p = $2 } /^VmRSS:/ { r = $2 }
        END { printf "%.1f %.1f\n", p / 1024, r / 1024 }' "/proc/$pid/status")
    record "peak-$suffix" "$program" "$peak"
    record "resident-$suffix" "$program" "$resident"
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

# Key rows at one place: for each key (x types), KEYS presses recorded as
# NAME-PLACE (type-, left-, right-, up-, down-).
key_rows() {
    local program=$1 name=$2 place=$3 key row
    shift 3
    for key in "$@"; do
        case $key in
            x) row="type" ;;
            *) row=${key,,} ;;
        esac
        "$probe" keys "$pid" "$name" "$key" "$keys" | record_keys "$row-$place" "$program"
        note_search "$row-$place"
    done
}

# Page Down held from where the caret is: the time between frames.
held_page_down() {
    local row=$1 program=$2 name=$3
    "$probe" hold "$pid" "$name" Next "$hold_ms" "$repeat_ms" | record_keys "$row" "$program"
    note_search "$row"
}

# Ctrl+S of the changed page, `saves` times, a character typed before each:
# until the file is on disk, and Page Down pressed during the save.
saves_of() {
    local program=$1 page=$2 name disk key
    name=$(basename "$page")
    for _ in $(seq "$saves"); do
        "$probe" keys "$pid" "$name" x 1 >/dev/null
        read -r disk key _ < <("$probe" save "$pid" "$name" "$page" "$timeout_s" ctrl+s Next)
        record save-disk "$program" "$disk"
        record key-during-save "$program" "$key"
    done
    note_search save
}

# Find Next of the word only the last line holds, from the top, through the
# Find window, until the last paint; the window closed again.
find_word_row() {
    local program=$1 name=$2 dialog painted
    local -a typed
    mapfile -t typed < <(keys_of "$find_word")
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+Home >/dev/null
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+f >/dev/null
    if [ "$program" = Quillfen ]; then dialog="Quillfen - Find"; else dialog=Find; fi
    read -r _ _ _ painted < <("$probe" command "$pid" "$dialog" "$timeout_s" ctrl+a \
        "${typed[@]}" Return)
    record find "$program" "$painted"
    "$probe" command "$pid" "$dialog" "$timeout_s" Escape >/dev/null
    note_search find
}

# Replace All of the common word through the Replace window, until the last
# paint. Geany: Search for, Tab, Replace with, the "Replace All" expander
# (Alt+P), "In Document" (Alt+I).
replace_all_row() {
    local program=$1 name=$2 painted
    local -a typed replaced
    mapfile -t typed < <(keys_of "$replace_word")
    mapfile -t replaced < <(keys_of "$replacement")
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+h >/dev/null
    if [ "$program" = Quillfen ]; then
        read -r _ _ _ painted < <("$probe" command "$pid" "Quillfen - Replace" "$timeout_s" \
            ctrl+a "${typed[@]}" alt+t ctrl+a "${replaced[@]}" alt+a)
        "$probe" command "$pid" "Quillfen - Replace" "$timeout_s" Escape >/dev/null
    else
        read -r _ _ _ painted < <("$probe" command "$pid" Replace "$timeout_s" \
            ctrl+a "${typed[@]}" Tab ctrl+a "${replaced[@]}" alt+p alt+i)
    fi
    record replace-all "$program" "$painted"
    note_search replace-all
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
        "$quillfen" --new-window)
    DISPLAY=$display "$probe" command "$search_pid" Quillfen "$timeout_s" ctrl+shift+f >/dev/null
    mapfile -t typed < <(keys_of "$(realpath "$SEARCH_SITE")")
    # The pattern, the regular expression box, the folder, then Find. The
    # wait after Find runs out at once: the search keeps the process busy.
    DISPLAY=$display "$probe" command "$search_pid" "Find in Site" 0.1 \
        bracketleft a minus z bracketright alt+x alt+o ctrl+a "${typed[@]}" Return >/dev/null ||
        true
}

# The processor time the search window has used, in clock ticks.
search_ticks() {
    awk '{ print $14 + $15 }' "/proc/$search_pid/stat"
}

# After the last key of a row: whether the search window still works (used
# processor time in a fifth of a second), noted as "row yes" or "row no".
note_search() {
    local before
    [ "${searching:-0}" = 1 ] || return 0
    before=$(search_ticks)
    sleep 0.2
    if [ "$(search_ticks)" -gt "$before" ]; then
        echo "$1 yes" >>"$work/search-notes"
    else
        echo "$1 no" >>"$work/search-notes"
    fi
}

# Prints the rows after which the search had ended, then ends both of the
# search's processes.
stop_search() {
    local ended
    ended=$(awk '$2 == "no" { printf " %s", $1 }' "$work/search-notes")
    if [ -z "$ended" ]; then
        echo "  (the search in the other window was still running after every row)"
    else
        echo "  (the search in the other window had ended after:$ended)"
    fi
    : >"$work/search-notes"
    stop "$search_pid"
    stop "$search_x"
    searching=0
}

session_10mb() {
    local program=$1 name
    name=$(basename "$page10")
    searching=0
    if [ "$program" = Quillfen ] && [ -n "${SEARCH_SITE:-}" ]; then
        start_search
        searching=1
    fi
    open_page open-10mb "$program" "$page10"
    record_memory 10mb "$program"
    note_search open-10mb
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+End >/dev/null
    key_rows "$program" "$name" end x Left Right Up Down
    to_middle "$program" "$name"
    key_rows "$program" "$name" middle x Left Right Up Down
    "$probe" keys "$pid" "$name" Next "$keys" | record_keys page-down "$program"
    note_search page-down
    held_page_down page-down-held "$program" "$name"
    saves_of "$program" "$page10"
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+Home >/dev/null
    key_rows "$program" "$name" top x Left Right Down Up
    if [ "$program" = Quillfen ]; then
        local scan
        for _ in 1 2; do
            "$probe" command "$pid" "$name" "$timeout_s" ctrl+End >/dev/null
            read -r _ _ scan _ < <("$probe" command "$pid" "$name" "$timeout_s" alt+t s)
            record scan Quillfen "$scan"
            "$probe" keys "$pid" "$name" x 1 | record_keys key-after-scan Quillfen
        done
        note_search scan
    fi
    find_word_row "$program" "$name"
    replace_all_row "$program" "$name"
    stop "$pid"
    if [ "$searching" = 1 ]; then stop_search; fi
    # The saves wrote the page: the next session opens it as generated.
    cp "$page10.orig" "$page10"
}

session_line_5mb() {
    local program=$1 name
    name=$(basename "$line5")
    open_page open-line-5mb "$program" "$line5"
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+Home >/dev/null
    key_rows "$program" "$name" line-start x Right
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+End >/dev/null
    key_rows "$program" "$name" line-end x Left
    stop "$pid"
}

session_open() {
    local row=$1 program=$2 page=$3
    open_page "$row" "$program" "$page"
    stop "$pid"
}

session_50mb() {
    local program=$1
    open_page open-50mb "$program" "$page50"
    record_memory 50mb "$program"
    stop "$pid"
}

# Quillfen: Ctrl+End twice, a few seconds after the page shows, while the
# editor still wraps it in the background, until the text shown settles,
# then keys typed there while the wrapping goes on; and once it has gone
# idle. Both: typing at the top once idle, a second's pause before each key.
session_200mb() {
    local program=$1 settled idle name
    name=$(basename "$page200")
    if [ "$program" = Quillfen ]; then
        rm -rf "$XDG_STATE_HOME/quillfen"
        read -r pid _ _ < <("$probe" launch "$name" 5 -- "$quillfen" "$page200")
        read -r _ settled < <("$probe" settle "$pid" "$name" "$timeout_s" ctrl+End)
        record ctrl-end-200mb Quillfen "$settled"
        "$probe" keys "$pid" "$name" x 5 | record_keys key-while-wrapping Quillfen
        "$probe" idle "$pid" "$timeout_s" >/dev/null
        "$probe" command "$pid" "$name" "$timeout_s" ctrl+Home >/dev/null
        read -r _ _ idle _ < <("$probe" command "$pid" "$name" "$timeout_s" ctrl+End)
        record ctrl-end-200mb-idle Quillfen "$idle"
    else
        read -r pid _ _ < <(start Geany "$page200")
    fi
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+Home >/dev/null
    "$probe" keys "$pid" "$name" x "$keys" 1000 | record_keys type-top-200mb "$program"
    stop "$pid"
}

session_prose() {
    local program=$1 name
    name=$(basename "$prose")
    open_page open-prose "$program" "$prose"
    "$probe" command "$pid" "$name" "$timeout_s" ctrl+End >/dev/null
    key_rows "$program" "$name" end-prose x
    to_middle "$program" "$name"
    key_rows "$program" "$name" middle-prose x
    held_page_down page-down-held-prose "$program" "$name"
    stop "$pid"
}

# Tools > Spelling... from the top, until the window shows the only unknown
# word, at the page's end.
session_spelling_walk() {
    local name painted
    name=$(basename "$spelling10")
    open_page open-spelling-10mb Quillfen "$spelling10"
    read -r _ _ _ painted < <("$probe" command "$pid" "$name" "$timeout_s" F7)
    record spelling-walk Quillfen "$painted"
    stop "$pid"
}

# An awk function f: a figure with two decimals below 10, one below 100.
figure_awk='function f(v) { return sprintf(v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : "%.2f", v) }'

# The row's figures of one program: "median min max" or "- - -".
figures() {
    awk -v r="$1" -v p="$2" '$1 == r && $2 == p { print $3 }' "$results" | stats
}

# row, caption: the medians with their ranges and the ratio.
report_row() {
    local row=$1 caption=$2 q g
    q=$(figures "$row" Quillfen)
    g=$(figures "$row" Geany)
    if [ "$q" = "- - -" ] && [ "$g" = "- - -" ]; then
        return 0
    fi
    awk -v c="$caption" -v q="$q" -v g="$g" "$figure_awk"'
        function shown(v) { return (v[1] == "-") ? "-" : f(v[1]) " [" f(v[2]) "-" f(v[3]) "]" }
        BEGIN {
            split(q, a, " ")
            split(g, b, " ")
            ratio = (a[1] == "-" || b[1] == "-" || b[1] <= 0 || a[1] < 0) ? "-" \
                : sprintf("%.2f", a[1] / b[1])
            printf "%-50s %24s %24s %6s\n", c, shown(a), shown(b), ratio
        }'
}

# goal: "PASS" or "FAIL", a caption, Quillfen's figure, the limit and how
# it is made. A missing figure of Quillfen leaves the goal out; a missing
# limit or a figure of -1 (no answer within TIMEOUT) fails it.
goal() {
    local caption=$1 q=$2 limit=$3 how=$4
    [ "$q" = - ] && return 0
    awk -v c="$caption" -v q="$q" -v t="$limit" -v how="$how" "$figure_awk"'
        BEGIN {
            ok = (q >= 0 && t != "-" && t >= 0 && q <= t)
            printf "%s  %-58s %8s <= %-8s %s\n", ok ? "PASS" : "FAIL", c, f(q), \
                (t == "-") ? "-" : f(t), how
            exit !ok
        }'
}

# Quillfen's median of a row against `factor` times Geany's median of
# another (by default the same row).
goal_vs_geany() {
    local caption=$1 row=$2 factor=$3 geany_row=${4:-$2} g
    g=$(figures "$geany_row" Geany | cut -d' ' -f1)
    goal "$caption" "$(figures "$row" Quillfen | cut -d' ' -f1)" \
        "$(awk -v g="$g" -v f="$factor" 'BEGIN { print (g == "-") ? "-" : g * f }')" \
        "$factor x Geany's $geany_row"
}

goal_ms() {
    local caption=$1 row=$2 limit=$3 stat=${4:-1}
    goal "$caption" "$(figures "$row" Quillfen | cut -d' ' -f"$stat")" "$limit" "ms"
}

report() {
    local verdict=0 row place key copy
    echo
    echo "Medians [min-max] in ms, memory in MB ($runs runs; $heavy_runs for the 50, 20" \
        "and 200 MB pages; -1: no answer within ${timeout_s} s)"
    printf '%-50s %24s %24s %6s\n' measure Quillfen Geany ratio
    for place in end middle top; do
        report_row "type-$place" "key to paint on a 10 MB page: typing, $place"
        for key in left right up down; do
            report_row "$key-$place" "  caret ${key^}, $place"
        done
    done
    report_row page-down "Page Down from the middle, key to paint"
    report_row page-down-held "Page Down held 2 s: between two frames"
    report_row save-disk "Ctrl+S of the 10 MB page until on disk"
    report_row key-during-save "Page Down during that save, key to paint"
    report_row find "Find Next of \"$find_word\" from the top, last paint"
    report_row replace-all "Replace All of \"$replace_word\", until the last paint"
    report_row copy-pass "one copy pass of the 10 MB page in memory"
    report_row scan "Scan Document on the 10 MB page, until idle"
    report_row key-after-scan "first key after that scan"
    report_row open-10mb "open the 10 MB page, until idle"
    report_row peak-10mb "  peak memory after it (VmHWM, MB)"
    report_row resident-10mb "  resident memory after it (VmRSS, MB)"
    report_row open-50mb "open a 50 MB page, until idle"
    report_row peak-50mb "  peak memory after it (VmHWM, MB)"
    report_row resident-50mb "  resident memory after it (VmRSS, MB)"
    report_row open-line-5mb "open a 5 MB page that is one line, until idle"
    report_row type-line-start "  typing at its start"
    report_row right-line-start "  caret Right at the start after typing"
    report_row type-line-end "  typing at its end"
    report_row left-line-end "  caret Left at the end after typing"
    report_row open-line-20mb "open a 20 MB one-line page, until idle"
    report_row ctrl-end-200mb "Ctrl+End in a 200 MB page 5 s after it opens"
    report_row key-while-wrapping "a key typed there while the page still wraps"
    report_row ctrl-end-200mb-idle "Ctrl+End in that page once it is idle"
    report_row type-top-200mb "typing at its top, a second's pause before each"
    report_row open-prose "open a 1 MB page of prose, until idle"
    report_row type-end-prose "  typing at its end"
    report_row type-middle-prose "  typing in its middle"
    report_row page-down-held-prose "  Page Down held 2 s: between two frames"
    report_row spelling-walk "Tools > Spelling from the top to the unknown word"

    echo
    echo "Goals"
    for row in type-end left-end right-end up-end down-end type-middle left-middle \
        right-middle up-middle down-middle type-top left-top right-top down-top up-top \
        type-top-200mb type-line-start right-line-start type-line-end left-line-end; do
        goal_vs_geany "key row $row at most half of Geany's" "$row" 0.5 || verdict=1
    done
    goal_vs_geany "a key during Ctrl+S within Geany's key" key-during-save 1 page-down ||
        verdict=1
    goal_vs_geany "Ctrl+S on disk within Geany's save" save-disk 1 || verdict=1
    for row in 10mb 50mb; do
        goal "peak memory opening the ${row%mb} MB page within 5 % of resident" \
            "$(figures "peak-$row" Quillfen | cut -d' ' -f1)" \
            "$(figures "resident-$row" Quillfen | awk '{ print ($1 == "-") ? "-" : $1 * 1.05 }')" \
            "1.05 x resident" || verdict=1
    done
    goal_vs_geany "Replace All at most 0.1 of Geany's" replace-all 0.1 || verdict=1
    copy=$(figures copy-pass Quillfen | cut -d' ' -f1)
    goal "Replace All within 20 copy passes of the page" \
        "$(figures replace-all Quillfen | cut -d' ' -f1)" \
        "$(awk -v c="$copy" 'BEGIN { print (c == "-") ? "-" : 20 * c }')" \
        "20 x copy pass" || verdict=1
    goal_ms "Page Down from the middle within one refresh" page-down 17 || verdict=1
    goal_ms "Scan Document of the 10 MB page" scan 500 || verdict=1
    goal_vs_geany "the first key after the scan within Geany's key" key-after-scan 1 type-end ||
        verdict=1
    goal_ms "open the 10 MB page" open-10mb 1000 || verdict=1
    goal_ms "open a 50 MB page" open-50mb 3000 || verdict=1
    goal_vs_geany "open a 5 MB one-line page within Geany's" open-line-5mb 1 || verdict=1
    goal_ms "open a 20 MB one-line page" open-line-20mb 3000 || verdict=1
    goal_ms "Ctrl+End in the 200 MB page while it wraps" ctrl-end-200mb 1000 || verdict=1
    goal_vs_geany "a key there while it wraps within Geany's key" key-while-wrapping 1 \
        type-end || verdict=1
    goal_ms "Ctrl+End in the 200 MB page once idle" ctrl-end-200mb-idle 1000 || verdict=1
    if [ "${SPELLING:-0}" = 1 ]; then
        for row in type-end type-middle type-end-prose type-middle-prose; do
            goal_vs_geany "spelling on: $row within Geany's key" "$row" 1 || verdict=1
        done
        goal_ms "Page Down held, 10 MB: every frame within one refresh" page-down-held 16.7 3 ||
            verdict=1
        goal_ms "Page Down held, prose: every frame within one refresh" page-down-held-prose \
            16.7 3 || verdict=1
        goal_ms "Tools > Spelling to the unknown word at the end" spelling-walk 1000 || verdict=1
    fi
    return $verdict
}

# The 10 MB page with its only unknown word in a paragraph at its end.
write_spelling_page() {
    local page=$1 tail="</BODY>"$'\r\n'"</HTML>"$'\r\n'
    head -c -${#tail} "$page10.orig" >"$page"
    printf '<P>The last paragraph of the page was recieved late.</P>\r\n%s' "$tail" >>"$page"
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
    : >"$work/search-notes"
    printf '"writer@example.org","A. Writer",1,0,1,1,1,1,1,1,1\r\n' \
        >"$XDG_CONFIG_HOME/quillfen/html.cfg"
    if [ "${SPELLING:-0}" = 1 ]; then
        printf '[view]\ncheckSpellingAsYouType=true\n' >"$XDG_CONFIG_HOME/quillfen/quillfen.conf"
        # The pages hold no LANG: the desktop's language is theirs.
        export LANG=en_US.UTF-8
    fi

    local mb=$((1024 * 1024))
    page10=$work/page-10mb.html
    page50=$work/page-50mb.html
    page200=$work/page-200mb.html
    line5=$work/line-5mb.html
    prose=$work/prose-1mb.html
    spelling10=$work/spelling-10mb.html
    local line20=$work/line-20mb.html
    if wanted 10mb || wanted spelling-10mb; then
        "$build/bench/quillfen_bench" --write-page=$((10 * mb)):"$page10.orig"
        cp "$page10.orig" "$page10"
    fi
    if wanted spelling-10mb; then write_spelling_page "$spelling10"; fi
    if wanted 50mb; then "$build/bench/quillfen_bench" --write-page=$((50 * mb)):"$page50"; fi
    if wanted 200mb; then "$build/bench/quillfen_bench" --write-page=$((200 * mb)):"$page200"; fi
    if wanted line-5mb; then
        "$build/bench/quillfen_bench" --write-line-page=$((5 * mb)):"$line5"
    fi
    if wanted line-20mb; then
        "$build/bench/quillfen_bench" --write-line-page=$((20 * mb)):"$line20"
    fi
    if wanted prose-1mb; then "$root/bench/make_prose.py" $mb "$prose"; fi

    results=$work/results
    : >"$results"
    echo "Quillfen: $quillfen; $(uptime)"
    if wanted 10mb; then
        echo "The 10 MB page: \"$replace_word\" $(grep -o -i "$replace_word" "$page10" | wc -l)" \
            "times, \"$find_word\" $(grep -o -i "$find_word" "$page10" | wc -l)"
    fi
    echo "Every figure (row, program, value):"
    if wanted 10mb; then
        for _ in 1 2 3; do record copy-pass Quillfen "$("$probe" copy "$page10")"; done
    fi
    for _ in $(seq 1 "$runs"); do
        for program in Quillfen Geany; do
            if wanted 10mb; then session_10mb "$program"; fi
            if wanted line-5mb; then session_line_5mb "$program"; fi
            if wanted prose-1mb; then session_prose "$program"; fi
        done
        if wanted spelling-10mb; then session_spelling_walk; fi
    done
    for _ in $(seq 1 "$heavy_runs"); do
        for program in Quillfen Geany; do
            if wanted 50mb; then session_50mb "$program"; fi
            if wanted 200mb; then session_200mb "$program"; fi
        done
        if wanted line-20mb; then session_open open-line-20mb Quillfen "$line20"; fi
    done
    echo "Done: $(uptime)"
    report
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
