#!/bin/bash
# Quillfen beside Geany, the editor Debian ships for the same kind of work.
#
# Under a virtual X server, starts Quillfen and Geany alternately, RUNS times
# each (default 5), on a tiny page and on the 10 MB page the benchmarks use.
# Each start is timed until a window showing the page is mapped (its caption
# names the file); the resident memory is read a second later. Prints every
# run, the medians and the ratios Quillfen / Geany.
#
# Builds what it needs and installs Geany (apt-get) when it is missing.
# Usage: bench/peers.sh   (environment: BUILD_DIR, RUNS)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
runs=${RUNS:-5}
timeout_s=60

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

prepare() {
    make -C "$root" configure BUILD_DIR="$build"
    cmake --build "$build" --target quillfen quillfen_bench
    if ! command -v geany >/dev/null; then
        export DEBIAN_FRONTEND=noninteractive
        as_root apt-get install -y -q geany || {
            as_root apt-get update -q
            as_root apt-get install -y -q geany
        }
    fi
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Starts the command, waits for a visible window whose name matches the
# pattern, and prints "milliseconds resident_kB".
measure() {
    local pattern=$1
    shift
    local start pid elapsed rss
    start=$(now_ms)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "peers.sh: $1 ended before showing $pattern" >&2
            return 1
        fi
        if [ $(($(now_ms) - start)) -gt $((timeout_s * 1000)) ]; then
            echo "peers.sh: $1 showed no window for $pattern in ${timeout_s}s" >&2
            kill "$pid"
            return 1
        fi
    done
    elapsed=$(($(now_ms) - start))
    sleep 1
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    stop "$pid"
    echo "$elapsed $rss"
}

stop() {
    local pid=$1 waited=0
    kill "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null && [ $waited -lt 50 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

compare() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT

    # A private home with the default settings, so that neither program reads
    # or writes the user's files and Quillfen starts without its notice about
    # a missing settings file.
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$XDG_CONFIG_HOME/quillfen" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    printf '"writer@example.org","A. Writer",1,1,1,1,1,1,1,1,1\r\n' \
        >"$XDG_CONFIG_HOME/quillfen/html.cfg"

    local tiny=$work/tiny-page.html big=$work/page-10mb.html
    "$build/bench/quillfen_bench" --write-page=1024:"$tiny"
    "$build/bench/quillfen_bench" --write-page=$((10 * 1024 * 1024)):"$big"

    local results=$work/results
    : >"$results"
    printf '%-16s %-9s %4s %10s %10s\n' page program run window_ms rss_kB
    for run in $(seq 1 "$runs"); do
        for page in "$tiny" "$big"; do
            local name pattern
            name=$(basename "$page")
            pattern=${name//./\\.}
            for program in Quillfen Geany; do
                local figures
                if [ "$program" = Quillfen ]; then
                    figures=$(measure "$pattern" "$build/quillfen" "$page")
                else
                    figures=$(measure "$pattern" geany -i -s -c "$work/geany" "$page")
                fi
                printf '%-16s %-9s %4d %10s %10s\n' "$name" "$program" "$run" $figures
                echo "$name $program $figures" >>"$results"
            done
        done
    done

    echo
    echo "Medians of $runs runs (window: ms until a window showing the page is mapped;" \
        "memory: resident MB a second later)"
    printf '%-16s %10s %10s %7s %12s %10s %7s\n' page Quillfen Geany ratio Quillfen_MB Geany_MB ratio
    local verdict=0
    for page in "$tiny" "$big"; do
        local name qt gt qm gm
        name=$(basename "$page")
        qt=$(awk -v n="$name" '$1 == n && $2 == "Quillfen" { print $3 }' "$results" | median)
        gt=$(awk -v n="$name" '$1 == n && $2 == "Geany" { print $3 }' "$results" | median)
        qm=$(awk -v n="$name" '$1 == n && $2 == "Quillfen" { print $4 }' "$results" | median)
        gm=$(awk -v n="$name" '$1 == n && $2 == "Geany" { print $4 }' "$results" | median)
        awk -v n="$name" -v qt="$qt" -v gt="$gt" -v qm="$qm" -v gm="$gm" 'BEGIN {
            printf "%-16s %10.0f %10.0f %7.2f %12.1f %10.1f %7.2f\n",
                n, qt, gt, qt / gt, qm / 1024, gm / 1024, qm / gm }'
        if [ "$page" = "$big" ]; then
            awk -v qt="$qt" -v gt="$gt" -v qm="$qm" -v gm="$gm" 'BEGIN {
                printf "10 MB page: window time ratio %.2f (target at most 0.50): %s\n",
                    qt / gt, (qt <= 0.5 * gt) ? "met" : "missed"
                printf "10 MB page: memory ratio %.2f (target at most 1.00): %s\n",
                    qm / gm, (qm <= gm) ? "met" : "missed"
                exit !(qt <= 0.5 * gt && qm <= gm) }' || verdict=1
        fi
    done
    return $verdict
}

if [ -z "${QUILLFEN_PEERS_INSIDE:-}" ]; then
    prepare
    export QUILLFEN_PEERS_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$@"
fi
compare
