#!/usr/bin/env bash
# The physics puzzle's window at other sizes on a large display: its 400 x 300 room at two and
# three times the size is the 400 x 300 picture scaled; at an odd size (bars above and below) a
# rope is tied by two clicks at scaled places and a click on a bar goes nowhere; under a window
# manager F11 and Alt+Enter cover the screen and come back; the size is remembered.
# Usage: GameScaled.sh GAME SCREENSHOT_FOLDER
set -euo pipefail
[ -z "${E2E_TRACE:-}" ] || set -x
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
e2e_own_display 2560x1600x24 -- "$@"
game=$(realpath "$1")
shots=$2
mkdir -p "$shots"
work=$(mktemp -d)
trap 'kill ${pid:-} ${wm:-} 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
fail() {
    echo "FAIL: $1" >&2
    cp shot.png "$shots/game-scaled-failure.png" 2>/dev/null || true
    exit 1
}
shot() { import -window "$window" shot.png; }
# Number of pixels of about this colour in the last screenshot (odd scales smooth the lines).
count() {
    convert shot.png -fuzz 12% -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:int(mean*w*h+.5)]' info:
}
rope() { count 'rgb(128,204,204)'; }
size_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1x$2"; }
# The room's place in a window of W x H: the largest 4:3 rectangle, centred.
frame_of() {
    local w=$1 h=$2
    pw=$(((w * 300 <= h * 400) ? w : (h * 400 + 150) / 300))
    ph=$(((w * 300 <= h * 400) ? (w * 300 + 200) / 400 : h))
    left=$(((w - pw) / 2))
    top=$(((h - ph) / 2))
}
# A click at a point of the 400 x 300 room (origin top left) at its scaled place.
click() {
    xdotool mousemove --window "$window" $((left + (2 * $1 + 1) * pw / 800)) $((top + (2 * $2 + 1) * ph / 600))
    sleep 0.2
    xdotool click --window "$window" 1
}
resize() {
    xdotool windowmove "$window" 0 0
    xdotool windowsize "$window" "$1" "$2"
    for _ in $(seq 50); do size_is "$1" "$2" && break; sleep 0.1; done
    size_is "$1" "$2" || fail "the window is not $1x$2: $(xdotool getwindowgeometry "$window")"
    frame_of "$1" "$2"
    sleep 0.5
}
difference() {
    { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\((.*)\)/\1/'
}

e2e_start 'This is a physical puzzle, baby!' env SDL_AUDIODRIVER=dummy "$game" || fail "no window with the game's caption"
size_is 400 300 || fail "the first window is not 400x300 where the desktop has no scale"
sleep 2 # the crates settle
shot
cp shot.png reference.png
# The player's first input, a key that does nothing: the sizes after it are theirs.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key shift

for scale in 2 3; do
    resize $((400 * scale)) $((300 * scale))
    shot
    cp shot.png "$shots/game-room1-${scale}x.png"
    convert reference.png -filter point -resize "$((scale * 100))%" expected.png
    mae=$(difference shot.png expected.png)
    echo "room at ${scale}x: mean difference $mae from the 400 x 300 picture scaled"
    awk -v d="$mae" 'BEGIN { exit !(d < 0.01) }' || fail "the room at ${scale}x differs from the scaled picture by $mae"
done

# 1000 x 900: the room 1000 x 750 from row 75. A click on the top bar, then on the ball: no rope
# (the bar's click went nowhere, so the ball's is the rope's first end); then the ceiling: a rope.
resize 1000 900
xdotool mousemove --window "$window" 250 30
sleep 0.2
xdotool click --window "$window" 1
click 100 235
sleep 1
shot
[ "$(rope)" -eq 0 ] || fail "a click on the bar took part in a rope"
click 100 55
for _ in $(seq 20); do
    sleep 0.25
    shot
    [ "$(rope)" -gt 50 ] && break
done
[ "$(rope)" -gt 50 ] || fail "no rope after two clicks at scaled places"
cp shot.png "$shots/game-rope-1000x900.png"

openbox >/dev/null 2>&1 &
wm=$!
sleep 1
focus() {
    for _ in $(seq 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$((window))" ] && return 0
        xdotool windowactivate "$window" 2>/dev/null || true
        sleep 0.1
    done
    fail "the window manager does not give the window the focus"
}
for keys in F11 alt+Return; do
    focus
    xdotool key "$keys"
    for _ in $(seq 50); do size_is 2560 1600 && break; sleep 0.1; done
    size_is 2560 1600 || fail "$keys does not cover the screen: $(xdotool getwindowgeometry "$window")"
    sleep 0.5
    shot
    cp shot.png "$shots/game-fullscreen-$keys.png"
    # 400 x 300 at 5.33: 2133 x 1600 from column 213; the floor's green at its scaled place.
    [ "$(convert shot.png -crop 1x1+100+800 -format '%[fx:int(255*maxima+.5)]' info:)" -lt 10 ] ||
        fail "the bar left of the room is not black after $keys"
    [ "$(count 'rgb(128,230,128)')" -gt 5000 ] || fail "no floor drawn scaled after $keys"
    focus
    xdotool key "$keys"
    for _ in $(seq 50); do size_is 1000 900 && break; sleep 0.1; done
    size_is 1000 900 || fail "$keys again does not bring the window back: $(xdotool getwindowgeometry "$window")"
done

focus
xdotool key Escape
e2e_wait_exit 15 || fail "still running after Escape"
[ "$code" = 0 ] || fail "exit code $code"

# Starts the program under the window manager, which reparents its window (so that the window is
# no child of the root that e2e_start looks among), and waits for the window.
start_under_wm() {
    local title=$1
    shift
    "$@" 2>e2e-stderr.txt &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
    [ -n "$window" ]
}
# The size is remembered across a restart.
grep -qx "window=1000x900" settings.ini || fail "the size is not remembered: $(cat settings.ini)"
start_under_wm 'This is a physical puzzle, baby!' env SDL_AUDIODRIVER=dummy "$game" || fail "no window after the restart"
for _ in $(seq 50); do size_is 1000 900 && break; sleep 0.1; done
size_is 1000 900 || fail "the restarted window is not 1000x900: $(xdotool getwindowgeometry "$window")"
focus
xdotool key Escape
e2e_wait_exit 15 || fail "still running after Escape"
echo "scaled room, rope, bars and fullscreen as expected"
