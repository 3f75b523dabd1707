#!/bin/sh
# Holds the manual page to what the program says of itself: its OPTIONS are
# exactly the options --help lists, its SYNOPSIS holds each usage line of
# --help, and man renders it without a warning.
#
# Usage: manual_page.sh path/to/build/quillfen
# The page is the one configured beside it (data/quillfen.1 in the build
# folder). Exits 77 (skipped) when man or groff is missing.
set -eu
. "$(dirname "$0")/harness.sh"

need_tools man groff
program=$(realpath "$1")
page="$(dirname "$program")/data/quillfen.1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "manual_page: $*" >&2
    exit 1
}

[ -s "$page" ] || fail "no manual page at $page"
"$program" --help >"$work/help"

# The page as plain text, one long line per paragraph, no hyphenation.
groff -man -Tascii -P-c -P-b -P-o -P-u -rLL=400n -rHY=0 "$page" >"$work/text" 2>"$work/groff.log"
[ ! -s "$work/groff.log" ] || fail "groff: $(cat "$work/groff.log")"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" \
    >/dev/null 2>"$work/man.log" || fail "man cannot render the page"
[ ! -s "$work/man.log" ] || fail "man warns: $(cat "$work/man.log")"

# Each option of --help is an indented line of its own; each of the page's
# is the first word of a tagged paragraph under OPTIONS.
sed -n 's/^  \(--[a-z-]*\).*/\1/p' "$work/help" | sort >"$work/help-options"
[ -s "$work/help-options" ] || fail "--help lists no option"
sed -n '/^OPTIONS$/,/^[A-Z]/s/^       \(--[a-z-]*\).*/\1/p' "$work/text" | sort >"$work/page-options"
diff -u "$work/help-options" "$work/page-options" >"$work/options.diff" ||
    fail "the page's OPTIONS differ from --help's (- help, + page):
$(cat "$work/options.diff")"

# The usage lines, with the program's name as the page gives it, compared in
# one letter case and one space between words (the page sets PAGE and
# FOLDER in italics and lower case, as manual pages do).
normal() { tr 'A-Z' 'a-z' | tr -s ' ' | sed 's/^ //; s/ $//'; }
sed -n '/^SYNOPSIS$/,/^[A-Z]/p' "$work/text" | normal >"$work/synopsis"
sed -n 's/^\(Usage:\)\{0,1\} *[^ ]*quillfen /quillfen /p' "$work/help" | normal |
    while IFS= read -r usage; do
        grep -qxF "$usage" "$work/synopsis" || fail "the SYNOPSIS lacks '$usage':
$(cat "$work/synopsis")"
    done
echo "manual_page: the options and usage lines of --help are the page's"
