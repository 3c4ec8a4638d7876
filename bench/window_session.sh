# What the window benchmarks share, sourced by them with `program` set: a fresh program directory
# holding the bundled catalogues, an X server of its own on a free display number with a
# 1920 x 1080 screen (SCREEN=WIDTHxHEIGHT for another), and ZENTAR started in it with its window
# focused on the main menu (ALL_STARS=1: with every star drawn); sets `zentar` (its process),
# `server` (the X server's) and `window`, and cleans all of it up when the benchmark ends; and
# horizon_stepping_by_minutes, which turns a Horizon display in real time into one stepping.
here=$(cd "$(dirname "$0")" && pwd)
directory=$(mktemp -d)
cp "$here/../data/starfile" "$here/../data/cometfil" "$directory/"
# ALL_STARS=1: the default settings but for the third magnitude cut-off, 99, so that every star
# loaded is drawn.
if [ "${ALL_STARS:-0}" = 1 ]; then
    printf 'all stars\n1\n93.210\n45.050\n6\n180.000\n45.000\n0\n1\n1\n0\n1.750\n3.100\n99.000\n' \
        >"$directory/zentar.mnu"
    printf '1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n5\n0\n0\n0\n6\n30\n' >>"$directory/zentar.mnu"
fi

number=$((300 + $$ % 500))
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
Xvfb ":$number" -screen 0 "${SCREEN:-1920x1080}x24" -nolisten tcp >/dev/null 2>&1 &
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

# From a Horizon display back to the menu; the Time menu: update mode 2 (minutes), rate 1; the
# Horizon display again, a pass a frame.
horizon_stepping_by_minutes() {
    xdotool key Escape
    sleep 1
    xdotool key Tab Return 2 Return 1 Escape
    sleep 1
    xdotool key 1
    sleep 3
}
