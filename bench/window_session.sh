# What the window benchmarks share, sourced by them with `program` set: a fresh program directory
# holding the bundled catalogues, an X server of its own on a free display number with a
# 1920 x 1080 screen (SCREEN=WIDTHxHEIGHT for another), and ZENTAR started in it with its window
# focused on the main menu; sets `zentar` (its process), `server` (the X server's) and `window`,
# and cleans all of it up when the benchmark ends.
here=$(cd "$(dirname "$0")" && pwd)
directory=$(mktemp -d)
cp "$here/../data/starfile" "$here/../data/cometfil" "$directory/"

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
