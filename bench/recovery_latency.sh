#!/bin/bash
# The time from the last key to a complete recovery file, in the real program
# on a virtual X server, on the 1 MB and the 10 MB page the benchmarks use.
#
# For each page, opens it, then RUNS times (default 5) types one key and
# waits until the recovery file holds the text with that key (the file is
# replaced atomically, so a file of the new size is a complete one). Prints
# every run and the median, in milliseconds from the moment before the key is
# sent.
#
# Usage: bench/recovery_latency.sh   (environment: BUILD_DIR, RUNS)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
runs=${RUNS:-5}

cmake --build "$build" --target quillfen quillfen_bench
program="$build/quillfen"
. "$root/tests/e2e/harness.sh"
begin
# No tool window and no address line.
write_settings "$plain_settings"
recovery="$XDG_STATE_HOME/quillfen/recovery"

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

size_of_kept() {
    stat -c %s "$recovery"/*.recovery 2>/dev/null || echo 0
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-6s %4s %10s\n' page run key_to_file_ms
for mb in 1 10; do
    page="$work/page-${mb}mb.html"
    "$build/bench/quillfen_bench" --write-page=$((mb * 1024 * 1024)):"$page"
    start_program "$page" >/dev/null 2>&1
    main=$(find_window "^Quillfen - page-${mb}mb.html$") || fail "the page did not open"
    xdotool windowfocus --sync "$main"
    sleep 1
    times=()
    last=$(size_of_kept)
    for run in $(seq "$runs"); do
        sent=$(now_ms)
        xdotool key x
        # The first key makes a file of the page's size and more; every
        # later one adds a byte.
        until size=$(size_of_kept) && [ "$size" -gt "$last" ] &&
            { [ "$last" -eq 0 ] || [ "$size" -eq $((last + 1)) ]; }; do
            sleep 0.005
        done
        elapsed=$(($(now_ms) - sent))
        last=$size
        times+=("$elapsed")
        printf '%-6s %4s %10s\n' "${mb}MB" "$run" "$elapsed"
        sleep 0.5
    done
    printf '%-6s %4s %10s\n' "${mb}MB" median "$(printf '%s\n' "${times[@]}" | median)"
    stop_program KILL
    rm -f "$recovery"/*
done
