#!/bin/sh
# The time from a key press to the changed window, for ZENTAR under Xvfb: Tab in the main menu,
# then Right and Left in a Horizon display in real time and in one stepping by minutes (a pass a
# frame), COUNT presses each (40 unless set).
#
#   bench/key_latency.sh [zentar program] [build directory]
#      (defaults build/shell/zentar and build, where bench/zentar_key_latency is built)
#   ALL_STARS=1 bench/key_latency.sh        with every star of the catalogue drawn
#   SCREEN=1366x768 bench/key_latency.sh    on a laptop's screen
#
# In the stepping display the stars move every frame, so there a key's new view is the first
# change that reaches the compass points under the horizon (the lowest 5 % of the window),
# which only a turn of the view changes. Needs Xvfb and xdotool, and the XTEST and DAMAGE
# libraries for the measuring tool. Starts its own X server on a free display number with a
# 1920 x 1080 screen unless SCREEN says otherwise; run by hand.
set -eu

program=$(realpath "${1:-build/shell/zentar}")
tool=$(realpath "${2:-build}/bench/zentar_key_latency")
count=${COUNT:-40}
. "$(dirname "$0")/window_session.sh"

echo "screen: ${SCREEN:-1920x1080}, all stars: ${ALL_STARS:-0}"
echo "main menu, Tab: $("$tool" "$window" "$count" Tab)"
xdotool key 1
sleep 3
echo "Horizon in real time, Right and Left: $("$tool" "$window" "$count" Right Left)"
horizon_stepping_by_minutes
echo "Horizon stepping by minutes, Right and Left:" \
    "$("$tool" "$window" "$count" --below 95 Right Left)"
