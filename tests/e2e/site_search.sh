#!/bin/sh
# Checks a site's links with quillfen --check-links and with Tools > Check
# Site Links (a fault of every kind), jumps to a broken link and types there,
# finds a word across the site with Tools > Find in Site and opens a match,
# replaces it in every page and puts the pages back with Tools > Undo Site
# Replace.
#
# Usage: site_search.sh path/to/quillfen
# Exits 77 (skipped) when Xvfb, xauth or xdotool is missing.
set -eu
. "$(dirname "$0")/harness.sh"

program=$(realpath "$1")
begin
write_settings "$plain_settings"
site="$work/site"
mkdir -p "$site/sub" "$site/img"
index="$site/index.html"
printf '%s\r\n' '<HTML><HEAD><TITLE>Home</TITLE></HEAD><BODY>' \
    '<A HREF="gone.html">gone</A>' \
    '<IMG SRC="img/Logo.gif">' \
    '<A HREF="sub/other.html#nowhere">nowhere</A>' \
    '<A HREF="../outside.html">out</A>' \
    '<A HREF="file:///srv/site/index.html">file</A>' \
    '<A HREF="https://example.org/">web</A>' \
    '<A HREF="sub/other.html#top">fine</A> quillwort' \
    '</BODY></HTML>' >"$index"
other="$site/sub/other.html"
printf '%s\n' '<HTML><TITLE>Other</TITLE><BODY><A NAME="top"></A>' \
    '<P>A quillwort grows here.' '</BODY></HTML>' >"$other"
printf 'GIF89a' >"$site/img/logo.gif"

expected="$work/expected.txt"
cat >"$expected" <<'LINES'
index.html:2: gone.html — no such file or folder
index.html:3: img/Logo.gif — found only as img/logo.gif, in another letter case: it breaks on a server that tells case apart
index.html:4: sub/other.html#nowhere — no NAME= or ID= "nowhere" in sub/other.html
index.html:5: ../outside.html — leads out of the site folder
index.html:6: file:///srv/site/index.html — an absolute file path, which will not exist on the server
Remote links, not fetched:
index.html:7: https://example.org/
2 pages, 6 local links: 5 broken; 1 remote link not fetched
LINES
status=0
"$program" --check-links -- "$site" >"$work/links.txt" || status=$?
[ "$status" -eq 1 ] || fail "--check-links ended with $status, not 1"
diff "$expected" "$work/links.txt" || fail "--check-links printed other lines"

start_program "$index"
main=$(find_window '^Quillfen - index.html$') || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
xdotool key alt+t l
folder=$(find_window '^Quillfen - Check Site Links$') || fail "Check Site Links asked for no folder"
xdotool windowfocus --sync "$folder"
xdotool type --delay 20 "$site"
xdotool key Return
links_shown() {
    links=$(xdotool search --onlyvisible --name '^Quillfen - Check Site Links$' 2>/dev/null |
        grep -vx "$folder" | head -n 1) && [ -n "$links" ]
}
wait_for links_shown || fail "Check Site Links showed no list"
# The first row is the missing page on line 2: Enter goes there.
xdotool windowfocus --sync "$links"
xdotool key Return
page_focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ]
}
wait_for page_focused || fail "Enter in Check Site Links did not go to the page"
xdotool type --delay 20 "X"
xdotool key ctrl+s
line_typed() {
    sed -n 2p "$index" | grep -q '^X<A HREF="gone.html">'
}
wait_for line_typed || fail "the character did not go where Check Site Links pointed"

# Find in Site: Enter in the text finds, the first row opens its page.
xdotool key ctrl+shift+f
find=$(find_window '^Quillfen - Find in Site$') || fail "Find in Site showed no window"
xdotool windowfocus --sync "$find"
xdotool type --delay 20 "quillwort"
xdotool key Return
sleep 1
xdotool key Down Down Return
other_open() {
    window_shown '^Quillfen - other.html$'
}
answering_no_until other_open || fail "a row of Find in Site did not open its page"
# The row gives the page's window the focus; a key there would mark the
# page changed, and Replace would leave it alone, so the page is saved.
wait_for page_focused || fail "the row did not go to the page"
xdotool key ctrl+s

# Replace in every page, then put it back.
xdotool windowfocus --sync "$find"
xdotool key alt+t
xdotool type --delay 20 "moss"
xdotool key alt+r
pages=$(find_window '^Quillfen - Replace in Site$') || fail "Replace showed no list of pages"
xdotool windowfocus --sync "$pages"
xdotool key Return
replace_asked() {
    question=$(xdotool search --onlyvisible --name '^Quillfen - Replace in Site$' 2>/dev/null |
        grep -vx "$pages" | head -n 1) && [ -n "$question" ]
}
wait_for replace_asked || fail "Replace did not ask"
before_index=$(cat "$index")
answer "$question" alt+y
replaced() {
    grep -q 'moss' "$index" && grep -q 'A moss grows' "$other"
}
wait_for replaced || fail "Replace in Site did not write the pages"
told=$(find_window '^Quillfen - Replace in Site$') || fail "Replace in Site said nothing"
answer "$told" Return
# A key in the main window marks its page changed, and Undo would leave a
# page open with changes alone: a new page takes the site's place first.
xdotool windowfocus --sync "$main"
xdotool key ctrl+n
new_page() {
    window_shown '^Quillfen - New Document$'
}
answering_no_until new_page || fail "File > New > Html did not start a new page"
xdotool windowfocus --sync "$main"
xdotool key alt+t r
undone() {
    ! grep -q 'moss' "$index" && grep -q 'A quillwort grows' "$other"
}
wait_for undone || fail "Undo Site Replace did not put the pages back"
told=$(find_window '^Quillfen - Undo Site Replace$') || fail "Undo Site Replace said nothing"
answer "$told" Return
[ "$(cat "$index")" = "$before_index" ] || fail "Undo Site Replace changed other bytes"

exit_program
echo "PASS"
