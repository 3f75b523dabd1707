#!/bin/bash
# Find in Site and Check Site Links over a generated site of 10,000 pages
# (about 200 MB, bench/make_site.py), beside grep -rn and grep -rnP over the
# same folder in the same run, warm cache: each command runs once unmeasured,
# then RUNS times (default 5), and the median is printed.
#
# Usage: bench/site.sh   (environment: BUILD_DIR, RUNS, SITE: where the site
# is written, by default a temporary folder removed at the end)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
runs=${RUNS:-5}
cmake --build "$build" --target site_probe >/dev/null
probe=$build/bench/site_probe

site=${SITE:-}
if [ -z "$site" ]; then
    site=$(mktemp -d)
    trap 'rm -rf "$site"' EXIT
fi
[ -d "$site/d00" ] || "$root/bench/make_site.py" "$site"
echo "site: $(find "$site" -name '*.html' | wc -l) pages, $(du -sm "$site" | cut -f1) MB"

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# The median wall time of a command in milliseconds, its output written to a
# file: grep stops at the first match of a file when its output is /dev/null.
timed() {
    local out
    out=$(mktemp)
    "$@" >"$out" 2>&1 || true
    for _ in $(seq "$runs"); do
        local start
        start=$(now_ms)
        "$@" >"$out" 2>&1 || true
        echo $(($(now_ms) - start))
    done | median
    rm -f "$out"
}

# The median of one field of the probe's output.
probed() {
    local field=$1
    shift
    "$@" >/dev/null
    for _ in $(seq "$runs"); do "$@" | cut -d' ' -f"$field"; done | median
}

word=quillwort
regex='colou?r [a-z]+ (?:page|site)'
printf '%-34s %10s %10s %12s\n' "what" "first ms" "last ms" "peak RSS kB"
printf '%-34s %10s %10s %12s\n' "Find in Site, word" "$(probed 1 "$probe" find "$site" "$word")" \
    "$(probed 2 "$probe" find "$site" "$word")" "$(probed 5 "$probe" find "$site" "$word")"
printf '%-34s %10s %10s\n' "grep -rn, word" "" "$(timed grep -rn "$word" "$site")"
printf '%-34s %10s %10s %12s\n' "Find in Site, regular expression" \
    "$(probed 1 "$probe" regex "$site" "$regex")" "$(probed 2 "$probe" regex "$site" "$regex")" \
    "$(probed 5 "$probe" regex "$site" "$regex")"
printf '%-34s %10s %10s\n' "grep -rnP, regular expression" "" "$(timed grep -rnP "$regex" "$site")"
printf '%-34s %10s %10s %12s\n' "Check Site Links" "" "$(probed 1 "$probe" links "$site")" \
    "$(probed 6 "$probe" links "$site")"
echo "matches: word $("$probe" find "$site" "$word" | cut -d' ' -f3)," \
    "regex $("$probe" regex "$site" "$regex" | cut -d' ' -f3)," \
    "grep -rn lines $(grep -rn "$word" "$site" | wc -l)," \
    "grep -rnP lines $(grep -rnP "$regex" "$site" | wc -l)"
echo "links: $("$probe" links "$site" | awk '{ print $2 " broken of " $3 " local, " $4 " remote, " $5 " pages" }')"
