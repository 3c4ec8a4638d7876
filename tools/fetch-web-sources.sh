#!/bin/sh
# Fetches the sources of the C libraries that the web page compiles for the browser (ERFA and
# libnova for the precise sky, zlib and libpng for snapshots and printed pages, Howard Hinnant's
# date library for named time zones) from the source
# packages of the Debian release this machine runs, with apt-get source, into DIR. The machine's
# own package sources are taken as they are, as source-package sources, in a private apt state
# under DIR: the machine's apt configuration is left untouched. Needs dpkg-dev (dpkg-source).
# Usage: fetch-web-sources.sh DIR
set -eu

mkdir -p "$1"
dir=$(cd "$1" && pwd)
packages="erfa libnova zlib libpng1.6 howardhinnant-date"
[ "$(cat "$dir/fetched" 2>/dev/null)" = "$packages" ] && exit 0
state=$dir/apt-state
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/sources.list.d"
: >"$state/sources.list"
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$state/sources.list"
fi
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed 's/^Types:.*$/Types: deb-src/' "$file" >"$state/sources.list.d/$(basename "$file")"
done
for file in /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^deb \(.*\)$/deb-src \1/p' "$file" >"$state/sources.list.d/$(basename "$file")"
done

set -- -o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/sources.list.d" \
    -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "APT::Sandbox::User=root"
echo "Fetching the source packages: $packages"
apt-get "$@" -q update >"$state/update.log" 2>&1 || {
    cat "$state/update.log" >&2
    exit 1
}
# The release's own versions (a security archive need not carry the sources of its updates).
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
cd "$dir"
apt-get "$@" -q source $(for package in $packages; do echo "$package/$release"; done) >"$state/source.log" 2>&1 || {
    cat "$state/source.log" >&2
    exit 1
}
echo "$packages" >fetched
