#!/bin/sh
# Installs what bench/screen.sh needs beside the build's own packages: the
# virtual X server, Geany to measure against, and the X development files of
# its probe (XTEST, X Damage). Does nothing when all are there.
set -eu

PACKAGES="xvfb xauth geany libx11-dev libxtst-dev libxdamage-dev libxfixes-dev"

missing=""
for pkg in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $pkg"
    fi
done

[ -z "$missing" ] && exit 0

echo "setup-screen: installing$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
