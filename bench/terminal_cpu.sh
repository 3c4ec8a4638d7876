#!/bin/sh
# What ZENTAR costs in a terminal: the share of one CPU that the process takes and the bytes a
# second it writes to the terminal, over MEASURE_SECONDS seconds each (10 unless set), for the
# idle main menu, the Horizon display in real time and the Horizon display stepping a minute a
# pass (update mode 2, rate 1).
#
#   bench/terminal_cpu.sh [zentar program]        (default build/shell/zentar)
#   TERMINAL_SIZE=80x25 bench/terminal_cpu.sh      another terminal size (240x90 unless set)
#   TERM_TYPE=xterm bench/terminal_cpu.sh          another terminal type (xterm-256color unless set)
#   ZENTAR_TERMINAL_GRAPHICS=kitty bench/terminal_cpu.sh   another picture (cells of 6 x 13 pixels)
#   ALL_STARS=1 bench/terminal_cpu.sh              with every star of the catalogue drawn
#
# Runs ZENTAR in a pseudo-terminal of script(1), which copies every byte the program writes into
# a file, and types the keys through it; a fresh program directory holds the bundled catalogues.
# The stepping display runs a pass a frame; the terminal is sent the frames its link pacer lets go
# (at most 200 KiB a second), each converted only where the screen changed since the last one
# sent, so the CPU share is the passes' own plus the frames'.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-build/shell/zentar}")
seconds=${MEASURE_SECONDS:-10}
size=${TERMINAL_SIZE:-240x90}
columns=${size%x*}
rows=${size#*x}
type=${TERM_TYPE:-xterm-256color}

work=$(mktemp -d)
cp "$here/../data/starfile" "$here/../data/cometfil" "$work/"
# ALL_STARS=1: the default settings but for the third magnitude cut-off, 99, so that every star
# loaded is drawn (as bench/window_session.sh writes them).
if [ "${ALL_STARS:-0}" = 1 ]; then
    printf 'all stars\n1\n93.210\n45.050\n6\n180.000\n45.000\n0\n1\n1\n0\n1.750\n3.100\n99.000\n' \
        >"$work/zentar.mnu"
    printf '1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n5\n0\n0\n0\n6\n30\n' >>"$work/zentar.mnu"
fi
mkfifo "$work/keys"
# shellcheck disable=SC2016
script -q -f -c "stty cols $columns rows $rows; echo \$\$ > '$work/pid'; exec env -u DISPLAY \
-u WAYLAND_DISPLAY ZENTAR_VIDEO=terminal TERM=$type COLORTERM=truecolor ZENTAR='$work/' \
ZENTAR_TERMINAL_GRAPHICS=${ZENTAR_TERMINAL_GRAPHICS:-} \
'$program' -s" "$work/output" <"$work/keys" >/dev/null 2>&1 &
recorder=$!
exec 3>"$work/keys"
finish() {
    exec 3>&-
    kill "$recorder" 2>/dev/null || true
    wait "$recorder" 2>/dev/null || true
    if [ -n "${KEEP_OUTPUT:-}" ]; then cp "$work/output" "$KEEP_OUTPUT"; fi
    rm -rf "$work"
}
trap finish EXIT
sleep 3
zentar=$(cat "$work/pid")

# Nanoseconds on a CPU, summed over the process's threads (the scheduler's own count).
cpu_nanoseconds() { cat /proc/"$zentar"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
written() { stat -c %s "$work/output"; }
measure() {
    cpu_before=$(cpu_nanoseconds)
    bytes_before=$(written)
    sleep "$seconds"
    cpu_after=$(cpu_nanoseconds)
    bytes_after=$(written)
    cpu=$(echo "($cpu_after - $cpu_before) / 10000000 / $seconds" | bc -l | xargs printf '%.2f')
    rate=$(echo "($bytes_after - $bytes_before) / 1024 / $seconds" | bc -l | xargs printf '%.1f')
    echo "$1: $cpu % of one CPU, $rate KiB a second over $seconds s"
}
key() { printf "$1" >&3; sleep "${2:-0.3}"; }

echo "terminal $type, $columns x $rows, pictures: ${ZENTAR_TERMINAL_GRAPHICS:-as the terminal's type says}," \
    "all stars: ${ALL_STARS:-0}"
measure "idle main menu"
key 1 3
measure "Horizon, real time"
key '\033' 1
# The Time sub-menu: update mode 2 (minutes), rate 1.
key '\t'
key '\r'
key 2
key '\r'
key 1
key '\033' 1
key 1 3
measure "Horizon, stepping a minute a pass"
key '\033' 1
key '\033' 1
key y 1
