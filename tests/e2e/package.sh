#!/bin/sh
# Builds the Debian package from the build folder of the program given, as
# `make package` does, unpacks it into a root of its own and checks what a
# desktop needs from it: its control fields, every file in its place, the
# desktop entry and the AppStream metadata passing their validators with no
# error or warning, lintian finding no error, and the installed program
# answering --version.
#
# Usage: package.sh path/to/build/quillfen
# Exits 77 (skipped) when cpack, dpkg's tools or a validator is missing.
set -eu
. "$(dirname "$0")/harness.sh"

need_tools file cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian
build=$(dirname "$(realpath "$1")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "package: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$work/out/quillfen_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$work/out")"

# The control fields; the dependencies are those dpkg-shlibdeps found in the
# libraries the program links (named here without the soname's digits that
# change between releases), and the SVG plugins.
dpkg-deb --field "$deb" >"$work/control"
for expected in "Package: quillfen" "Version: $version" "Section: editors" \
    "Priority: optional" "Maintainer: Quillfen maintainers <" \
    "Description: editor for writing web pages by hand" \
    " Quillfen is a small desktop editor" " holds the HTML source of one page"; do
    grep -qF -- "$expected" "$work/control" ||
        fail "the control fields lack '$expected': $(cat "$work/control")"
done
depends=$(sed -n 's/^Depends: //p' "$work/control")
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libtidy libuchardet \
    libenchant-2 libpcre2-8 libqt6svg6; do
    case ", $depends" in
        *", $library"*) ;;
        *) fail "Depends lacks $library: $depends" ;;
    esac
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
id=org.quillfen.quillfen
icons=usr/share/icons/hicolor
for file in usr/bin/quillfen usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml $icons/scalable/apps/quillfen.svg \
    usr/share/man/man1/quillfen.1.gz usr/share/doc/quillfen/copyright \
    usr/share/doc/quillfen/changelog.gz; do
    [ -s "$root/$file" ] || fail "the package lacks /$file"
done
for size in 16 22 24 32 48 64 128 256; do
    png="$icons/${size}x$size/apps/quillfen.png"
    [ -s "$root/$png" ] || fail "the package lacks /$png"
    case "$(file -b "$root/$png")" in
        "PNG image data, $size x $size,"*) ;;
        *) fail "/$png is not a PNG of $size by $size: $(file -b "$root/$png")" ;;
    esac
done

answer=$("$root/usr/bin/quillfen" --version)
[ "$answer" = "Quillfen $version" ] || fail "the installed program's --version said '$answer'"

# The desktop entry offers the program for HTML pages under the categories
# the validator asks for, and the metadata names it by the entry's id.
desktop="$root/usr/share/applications/$id.desktop"
for line in "MimeType=text/html;" "Categories=Utility;TextEditor;" "Icon=quillfen" \
    "Exec=quillfen %f"; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks the line $line"
done
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 ||
    fail "desktop-file-validate refused the entry: $(cat "$work/desktop.log")"
[ ! -s "$work/desktop.log" ] || fail "desktop-file-validate: $(cat "$work/desktop.log")"

metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
for element in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "<summary>" "<description>" "<project_license>GPL-3.0-or-later</project_license>" \
    "<metadata_license>" "<screenshot type=\"default\">" "<release version=\"$version\" date=\"" \
    "<content_rating type=\"oars-1.1\"/>"; do
    grep -qF -- "$element" "$metainfo" || fail "the AppStream metadata lacks $element"
done
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli refused the metadata: $(cat "$work/appstream.log")"
if grep -E '^[EW]:' "$work/appstream.log"; then
    fail "appstreamcli found errors or warnings"
fi

# The manual page is the one built; manual_page.sh holds it to --help.
zcat "$root/usr/share/man/man1/quillfen.1.gz" | cmp -s - "$build/data/quillfen.1" ||
    fail "the packaged manual page is not data/quillfen.1"

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian found errors: $(cat "$work/lintian.log")"
cat "$work/lintian.log"
echo "package: $(basename "$deb") holds everything"
