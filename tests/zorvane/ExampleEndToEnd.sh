#!/usr/bin/env bash
# Starts the example program on the display, checks its window and text, sends Escape and
# expects a clean exit. Usage: ExampleEndToEnd.sh PROGRAM SCREENSHOT_FOLDER
set -euo pipefail
program=$1
shots=$2
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Starts the program and waits for its window: up to 30 s, a loaded machine starts slowly; false
# at once when the program has ended without one.
start() {
    SDL_AUDIODRIVER=dummy "$program" &
    pid=$!
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --name '^zorvane example$' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# Now and then the virtual display refuses a program's connection at start-up (about one start in
# twenty under load): the engine logs "no display" and the program ends. Such a start is made once
# more; any other start without a window fails the test.
if ! start; then
    if ! kill -0 "$pid" 2>/dev/null && grep -q "no display" example-log.txt 2>/dev/null; then
        echo "the display refused the program once; starting it again"
        start || { echo "no window"; kill "$pid" 2>/dev/null; exit 1; }
    else
        echo "no window"
        kill "$pid" 2>/dev/null
        exit 1
    fi
fi
# The size and the first drawn frames may take a moment on a loaded machine: poll for them.
yellow=0
for _ in $(seq 40); do
    sleep 0.25
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = 320 ] && [ "$HEIGHT" = 120 ] || continue
    import -window "$window" "$shots/zorvane-example.png"
    # Yellow text on the dark blue background, in the first text line's cells.
    yellow=$(convert "$shots/zorvane-example.png" -crop 240x12+10+10 +repage -fill black +opaque '#FFFF00' \
        -fill white -opaque '#FFFF00' -format '%[fx:int(mean*w*h+0.5)]' info:)
    [ "$yellow" -gt 30 ] && break
done
[ "$WIDTH" = 320 ] && [ "$HEIGHT" = 120 ] || { echo "window is ${WIDTH}x${HEIGHT}"; kill "$pid"; exit 1; }
[ "$yellow" -gt 30 ] || { echo "only $yellow yellow text pixels"; kill "$pid"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "still running after Escape"
    kill "$pid"
    exit 1
fi
wait "$pid"
grep -q "engine shutdown" example-log.txt
echo "example window ok, $yellow text pixels, quit on Escape"
