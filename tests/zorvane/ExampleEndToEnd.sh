#!/usr/bin/env bash
# Starts the example program where no display can be had (none named, or one that does not exist)
# and expects a prompt failure that says so; then on a display, checks its window and text; in a
# window widened so that bars flank the picture, a left button pressed on the picture and let go over a
# bar is no longer held; sends Escape and expects a clean exit.
# Usage: ExampleEndToEnd.sh PROGRAM SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
e2e_own_display 1280x1024x24 -- "$@"
program=$(realpath "$1")
shots=$2
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for how in unset missing; do
    rm -f example-log.txt
    e2e_without_display "$how" env -u SDL_VIDEODRIVER "$program" 2>stderr.txt
    [ "$code" = 1 ] || { echo "$how: exit code $code without a display"; exit 1; }
    grep -q "cannot start the engine: no display" stderr.txt || { echo "$how:"; cat stderr.txt; exit 1; }
    grep -q "ERROR: no display" example-log.txt || { echo "$how:"; cat example-log.txt; exit 1; }
done

e2e_start 'zorvane example' env SDL_AUDIODRIVER=dummy "$program" || exit 1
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

# 960 x 120: the 320 x 120 picture from column 320, bars left and right. The red line shows while
# the engine holds the left button down.
red() {
    import -window "$window" shot.png
    convert shot.png -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -format '%[fx:int(mean*w*h+0.5)]' info:
}
xdotool windowsize "$window" 960 120
for _ in $(seq 50); do
    xdotool getwindowgeometry "$window" | grep -q 'Geometry: 960x120' && break
    sleep 0.1
done
sleep 0.5
xdotool mousemove --window "$window" 480 60 mousedown 1
for _ in $(seq 20); do
    sleep 0.25
    [ "$(red)" -gt 30 ] && break
done
[ "$(red)" -gt 30 ] || { echo "a left press on the picture is not held"; kill "$pid"; exit 1; }
xdotool mousemove --window "$window" 100 60
sleep 0.2
xdotool mouseup 1
sleep 1
if [ "$(red)" -gt 0 ]; then
    cp shot.png "$shots/zorvane-example-release-failure.png"
    echo "the left button let go over the bar is still held"
    kill "$pid"
    exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
if ! e2e_wait_exit 15; then
    echo "still running after Escape"
    kill "$pid"
    exit 1
fi
[ "$code" = 0 ] || { echo "exit code $code"; exit 1; }
grep -q "engine shutdown" example-log.txt
echo "example window ok, $yellow text pixels, a button let go over a bar released, quit on Escape"
