#!/bin/sh
# Installs the Debian packages ZENTAR needs, when they are missing:
#   sh tools/install-deps.sh build   what building, installing and packaging the program need
#   sh tools/install-deps.sh web     that and what building the web page needs
#   sh tools/install-deps.sh [all]   both and what the tests, benchmarks and fuzz targets need
#   sh tools/install-deps.sh --print build|web|all   lists the packages instead
# librsvg2-bin renders the icons; dpkg-dev finds the Debian package's dependencies;
# desktop-file-utils and groff-base check the desktop entry and the manual page.
# Runs apt-get directly as root, else through sudo.
set -eu

# Building also reads the gazetteer of places by name (libgeonames-dev) and the time zone
# database (tzdata) with the library that reads it; the window talks to the X server itself
# (libx11-dev) and shares its picture with it (libxext-dev).
build_packages="g++ cmake make pkg-config zlib1g-dev libsdl2-dev libx11-dev libxext-dev libpng-dev
libcairo2-dev libchafa-dev console-setup-linux hershey-fonts-data libnova-dev liberfa-dev
librsvg2-bin dpkg-dev libgeonames-dev libhowardhinnant-date-dev tzdata"
test_packages="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth tmux desktop-file-utils
groff-base openbox xdotool wmctrl x11-utils x11-xserver-utils libxtst-dev libxdamage-dev libxss-dev
clang libclang-rt-dev"
# The web page (make web): Debian's emscripten and the parser its optimiser needs (dpkg-dev,
# above, unpacks the C libraries' source packages). Its tests (tests/web/): Debian's chromium,
# and npm, which comes with Node.js, else from Debian.
web_packages="emscripten node-acorn"
test_packages="$test_packages chromium"
command -v npm >/dev/null 2>&1 || test_packages="$test_packages npm"

print=false
if [ "${1:-}" = "--print" ]; then
    print=true
    shift
fi
case "${1:-all}" in
    build) packages="$build_packages" ;;
    web) packages="$build_packages $web_packages" ;;
    all) packages="$build_packages $web_packages $test_packages" ;;
    *) echo "usage: $0 [--print] [build|web|all]" >&2; exit 2 ;;
esac
if $print; then
    echo $packages
    exit 0
fi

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
