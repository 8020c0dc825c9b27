#!/bin/sh
# Installs the Debian packages the build, the program and the tests need, when any is missing.
set -e
PACKAGES="g++ cmake ninja-build ccache pkg-config clang-format qt6-base-dev libqt6sql6-sqlite libfreexl-dev libminizip-dev libsqlite3-dev \
qt6-translations-l10n googletest libgtest-dev fonts-wqy-zenhei xvfb xauth unicode-data python3-xlwt poppler-utils"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq $missing
