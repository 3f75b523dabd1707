#!/bin/bash
# Starts the real program on a virtual display with pages that only the whole
# program can show the handling of: a name that is not UTF-8 given on the
# command line, a 250-byte name, a page with a second hard link, a page of a
# group saved by another member of it (as an unprivileged user, when run as
# root), a sparse page too large for the editor, a page named like a toolkit
# option; and --help, --version.
#
# Usage: page_names.sh path/to/quillfen
# Exits 77 (skipped) when Xvfb, xauth or xdotool is missing.
set -eu
. "$(dirname "$0")/harness.sh"

program=$(realpath "$1")
# Without access control, so that the unprivileged user may use it too.
begin -ac
chmod 755 "$work"
# No tool window, no address line, so that a save writes exactly what was
# typed.
write_settings "$plain_settings"
site="$work/site"
mkdir "$site"
cd "$site"

# Whether the save has ended: the page holds exactly the bytes of $2 and its
# folder nothing but the $3 names expected there.
saved_alone() {
    cmp -s -- "$1" "$2" && [ "$(ls -A "$(dirname -- "$1")" | wc -l)" -eq "$3" ]
}

# Opens the page from the command line (through `runner`, if set), types one
# letter at the start and saves with Ctrl+S; the file must then hold the
# letter and the old text, with nothing left beside it: its folder holds
# $3 names (default 1) afterwards.
edit_and_save() {
    page=$1
    caption=$2
    [ -e "$page" ] || printf '<P>old</P>\r\n' >"$page"
    printf 'x<P>old</P>\r\n' >"$work/expected"
    ${runner:-} "$program" "$page" &
    pid=$!
    main=$(find_window "^Quillfen - $caption\$") || fail "no window captioned Quillfen - $caption"
    xdotool windowfocus --sync "$main"
    xdotool key x ctrl+s
    wait_for saved_alone "$page" "$work/expected" "${3:-1}" ||
        fail "$caption: the save did not write the page alone"
    stop_program
}

# --help and --version answer on the terminal and end at once, without a window.
"$program" --help >"$work/help" || fail "--help did not exit with 0"
head -n 1 "$work/help" | grep -q '^Usage: .*quillfen \[option\] \[--\] \[page\]$' ||
    fail "--help printed: $(cat "$work/help")"
"$program" --version >"$work/version" || fail "--version did not exit with 0"
grep -qx 'Quillfen [0-9.]*' "$work/version" || fail "--version printed: $(cat "$work/version")"

# A Latin-1 name: shown with a replacement character, saved under itself.
odd=$(printf 'caf\351.html')
edit_and_save "$site/$odd" "$(printf 'caf\357\277\275.html')"
[ "$(ls "$site")" = "$odd" ] || fail "the save wrote another file: $(ls "$site" | od -c)"
rm "$site/$odd"

# A name of 250 bytes.
long="$(printf 'a%.0s' $(seq 245)).html"
edit_and_save "$site/$long" "$long"
rm "$site/$long"

# A page with a second name: both names see the save.
printf '<P>old</P>\r\n' >"$site/linked.html"
ln "$site/linked.html" "$site/other.html"
inode=$(stat -c %i "$site/linked.html")
edit_and_save "$site/linked.html" "linked.html" 2
cmp -s "$site/other.html" "$work/expected" || fail "the other name of the page lost the save"
[ "$(stat -c %i "$site/linked.html")" = "$inode" ] || fail "the page is no longer the same file"
rm "$site/linked.html" "$site/other.html"

# A page owned by daemon and shared with the group staff, saved by nobody, a
# member of staff: owner, group and mode stay.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null 2>&1 && getent group staff >/dev/null &&
    getent passwd daemon >/dev/null; then
    shared="$work/shared"
    mkdir -m 775 "$shared"
    chown daemon:staff "$shared"
    printf '<P>old</P>\r\n' >"$shared/team.html"
    chown daemon:staff "$shared/team.html"
    chmod 664 "$shared/team.html"
    make_home "$work/nobody" "$plain_settings"
    chown -R nobody:nogroup "$work/nobody"
    runner="env -u XAUTHORITY HOME=$work/nobody XDG_CONFIG_HOME=$work/nobody/.config \
XDG_CACHE_HOME=$work/nobody/.cache XDG_STATE_HOME=$work/nobody/.local/state \
XDG_RUNTIME_DIR=$work/nobody/runtime \
setpriv --reuid=nobody --regid=nogroup --groups=staff --"
    edit_and_save "$shared/team.html" "team.html"
    runner=""
    [ "$(stat -c '%U:%G %a' "$shared/team.html")" = "daemon:staff 664" ] ||
        fail "the shared page became $(stat -c '%U:%G %a' "$shared/team.html")"
else
    echo "note: the shared-group case needs root, setpriv, the user daemon and the group staff; not run"
fi

# A page too large for the editor: refused with a message, from its size
# alone, and the program goes on with the empty document.
truncate -s 2147483641 "$site/huge.html"
start_program "$site/huge.html"
main=$(find_window '^Quillfen$') || fail "the main window did not appear"
find_question >/dev/null || fail "no message about the page too large"
kill -0 "$pid" || fail "the program ended"
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
[ "$peak" -lt 1000000 ] || fail "the page was read: $peak kB of memory"
stop_program
rm "$site/huge.html"

# A page named like one of the toolkit's options is opened as a page.
edit_and_save "-reverse" "-reverse"

echo "PASS"
