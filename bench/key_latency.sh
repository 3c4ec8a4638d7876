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
count=${COUNT:-40}
. "$(dirname "$0")/window_session.sh"

echo "main menu, Tab: $("$tool" "$window" "$count" Tab)"
xdotool key 1
sleep 3
echo "Horizon in real time, Right and Left: $("$tool" "$window" "$count" Right Left)"
