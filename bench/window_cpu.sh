#!/bin/sh
# What ZENTAR costs in its window under Xvfb: the share of one CPU that the idle main menu and a
# Horizon display in real time take over MEASURE_SECONDS seconds each (10 unless set), read from the
# process's CPU time, and the threads and resident memory of the process at the end.
#
#   bench/window_cpu.sh [zentar program]        (default build/shell/zentar)
#   SDL_RENDER_DRIVER=opengl bench/window_cpu.sh   the same with SDL's OpenGL renderer
#
# Needs Xvfb and xdotool. Starts its own X server on a free display number, with a 1920 x 1080
# screen, and a fresh program directory holding the bundled catalogues; run by hand.
set -eu

program=$(realpath "${1:-build/shell/zentar}")
seconds=${MEASURE_SECONDS:-10}
. "$(dirname "$0")/window_session.sh"

# Nanoseconds on a CPU, summed over the process's threads (the scheduler's own count, finer than
# the clock ticks of /proc/PID/stat). A thread that ends in between takes its share along.
cpu_nanoseconds() { cat /proc/"$zentar"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
share() {
    before=$(cpu_nanoseconds)
    sleep "$seconds"
    after=$(cpu_nanoseconds)
    echo "($after - $before) / 10000000 / $seconds" | bc -l | xargs printf '%.3f'
}

echo "renderer: ${SDL_RENDER_DRIVER:-chosen by ZENTAR}"
echo "idle main menu: $(share) % of one CPU over $seconds s"
xdotool key 1
sleep 3
echo "Horizon, real time: $(share) % of one CPU over $seconds s"
grep -E '^(Threads|VmRSS|VmHWM)' "/proc/$zentar/status" | tr -s '\t ' ' '
