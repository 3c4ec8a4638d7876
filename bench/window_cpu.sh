#!/bin/sh
# What ZENTAR costs in its window under Xvfb: the share of one CPU that the process and the X
# server take over MEASURE_SECONDS seconds each (10 unless set) on the idle main menu, a Horizon
# display in real time and a Horizon display stepping by minutes (a pass a frame), read from their
# CPU times; and the threads and resident memory of the process at the end.
#
#   bench/window_cpu.sh [zentar program]        (default build/shell/zentar)
#   SCREEN=1366x768 bench/window_cpu.sh          on a laptop's screen, where the picture is scaled
#                                                by area to fill the height
#   ALL_STARS=1 bench/window_cpu.sh              with every star of the catalogue drawn
#
# Needs Xvfb and xdotool. Starts its own X server on a free display number, with a 1920 x 1080
# screen unless SCREEN says otherwise, and a fresh program directory holding the bundled
# catalogues; run by hand. Xvfb offers no direct rendering, so ZENTAR draws into memory it shares
# with the server and sends only what changed: the pixels of a graphics screen that differ from the
# last shown, scaled, as the rectangles that cost the server least (docs/developing.md, "The
# window's picture"). The server's share is mostly its copying of those rectangles, which for
# thousands of moving stars costs it about as much as the whole window would.
set -eu

program=$(realpath "${1:-build/shell/zentar}")
seconds=${MEASURE_SECONDS:-10}
. "$(dirname "$0")/window_session.sh"

# Nanoseconds on a CPU, summed over a process's threads (the scheduler's own count, finer than
# the clock ticks of /proc/PID/stat). A thread that ends in between takes its share along.
cpu_nanoseconds() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
percent() { echo "($2 - $1) / 10000000 / $seconds" | bc -l | xargs printf '%.3f'; }
measure() {
    program_before=$(cpu_nanoseconds "$zentar")
    server_before=$(cpu_nanoseconds "$server")
    sleep "$seconds"
    program_after=$(cpu_nanoseconds "$zentar")
    server_after=$(cpu_nanoseconds "$server")
    echo "$1: ZENTAR $(percent "$program_before" "$program_after") %," \
        "X server $(percent "$server_before" "$server_after") % of one CPU over $seconds s"
}

echo "screen: ${SCREEN:-1920x1080}, window: $(xdotool getwindowgeometry "$window" |
    sed -n 's/ *Geometry: //p'), all stars: ${ALL_STARS:-0}"
measure "idle main menu"
xdotool key 1
sleep 3
measure "Horizon, real time"
horizon_stepping_by_minutes
measure "Horizon, stepping by minutes"
grep -E '^(Threads|VmRSS|VmHWM)' "/proc/$zentar/status" | tr -s '\t ' ' '
