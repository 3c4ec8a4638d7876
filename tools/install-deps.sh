#!/bin/sh
# Installs the Debian packages that building, testing and packaging ZENTAR need, when they are
# missing. librsvg2-bin renders the icons; dpkg-dev finds the Debian package's dependencies;
# desktop-file-utils and groff-base check the desktop entry and the manual page.
# Runs apt-get directly as root, else through sudo.
set -eu

packages="g++ cmake make pkg-config zlib1g-dev libsdl2-dev libpng-dev libcairo2-dev
libchafa-dev console-setup-linux hershey-fonts-data libgtest-dev libgmock-dev libbenchmark-dev
libnova-dev liberfa-dev xvfb xauth tmux librsvg2-bin dpkg-dev desktop-file-utils groff-base
openbox xdotool wmctrl x11-utils x11-xserver-utils libxtst-dev libxdamage-dev clang
libclang-rt-dev"
# The web page (make web): Debian's emscripten and the parser its optimiser needs (dpkg-dev,
# above, unpacks the C libraries' source packages). Its tests (tests/web/): Debian's chromium,
# and npm, which comes with Node.js, else from Debian.
packages="$packages emscripten node-acorn chromium"
command -v npm >/dev/null 2>&1 || packages="$packages npm"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
else
    as_root="sudo"
fi
echo "Installing:$missing"
$as_root apt-get update -q
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -q --no-install-recommends $missing
