#!/bin/sh
# The time from a key press to the changed window, for ZENTAR under Xvfb: Tab in the main menu,
# then Right and Left in a Horizon display in real time, COUNT presses each (40 unless set).
#
#   bench/key_latency.sh [zentar program] [build directory]
#      (defaults build/shell/zentar and build, where bench/zentar_key_latency is built)
#
# Needs Xvfb and xdotool, and the XTEST and DAMAGE libraries for the measuring tool. Starts its
# own X server on a free display number with a 1920 x 1080 screen; run by hand.
set -eu

program=$(realpath "${1:-build/shell/zentar}")
tool=$(realpath "${2:-build}/bench/zentar_key_latency")
here=$(cd "$(dirname "$0")" && pwd)
count=${COUNT:-40}
directory=$(mktemp -d)
cp "$here/../data/starfile" "$here/../data/cometfil" "$directory/"

number=$((300 + $$ % 500))
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
zentar=""
cleanup() {
    [ -n "$zentar" ] && kill "$zentar" 2>/dev/null
    kill "$server" 2>/dev/null
    rm -rf "$directory"
}
trap cleanup EXIT
export DISPLAY=":$number"
for _ in 1 2 3 4 5 6 7 8 9 10; do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.2
done

cd "$directory"
ZENTAR="$directory/" SDL_AUDIODRIVER=dummy "$program" -s >/dev/null 2>&1 &
zentar=$!
window=$(xdotool search --sync --onlyvisible --name '^ZENTAR')
xdotool windowfocus --sync "$window"
sleep 3

echo "main menu, Tab: $("$tool" "$window" "$count" Tab)"
xdotool key 1
sleep 3
echo "Horizon in real time, Right and Left: $("$tool" "$window" "$count" Right Left)"
