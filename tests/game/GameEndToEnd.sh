#!/usr/bin/env bash
# The real game on a display: its window and first room, a rope tied with two clicks, a ball
# moved with D, L switching the language (named for three seconds under the level line and
# remembered in settings.ini), and Escape ending the program. Usage: GameEndToEnd.sh GAME SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
e2e_own_display 1280x1024x24 -- "$@"
game=$(realpath "$1")
shots=$2
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
    echo "$1"
    kill "$pid" 2>/dev/null || true
    exit 1
}
e2e_start 'This is a physical puzzle, baby!' env SDL_AUDIODRIVER=dummy "$game" || fail "no window with the game's caption"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 400 ] && [ "$HEIGHT" = 300 ] || fail "window is ${WIDTH}x${HEIGHT}"
# Centred on the screen: ((screen width - 400) / 2, (screen height - 300) / 2).
read -r screenWidth screenHeight < <(xdotool getdisplaygeometry)
[ "$X" = $(((screenWidth - 400) / 2)) ] && [ "$Y" = $(((screenHeight - 300) / 2)) ] ||
    fail "window at $X,$Y on a ${screenWidth}x${screenHeight} screen"
import -window "$window" "$shots/game-room1.png"

# Colour of a window pixel as "r,g,b".
pixel() { convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r+.5)],%[fx:int(255*u.p{$2,$3}.g+.5)],%[fx:int(255*u.p{$2,$3}.b+.5)]" info:; }
# Number of pixels of an exact colour in the picture.
count() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+.5)]' info:; }

[ "$(pixel "$shots/game-room1.png" 200 245)" = "128,230,128" ] || fail "floor: $(pixel "$shots/game-room1.png" 200 245)"
[ "$(count "$shots/game-room1.png" 'rgb(26,26,128)')" -gt 50 ] || fail "no exit zone"
[ "$(count "$shots/game-room1.png" 'rgb(230,230,230)')" -gt 50 ] || fail "no ball or crate"
[ "$(count "$shots/game-room1.png" 'rgb(128,204,204)')" -eq 0 ] || fail "a joint before any rope"

# A rope from the ball (world (-10, -8.5), pixel (100, 235)) to the ceiling above it.
xdotool mousemove --window "$window" 100 235 click 1
sleep 0.2
xdotool mousemove --window "$window" 100 55 click 1
for _ in $(seq 20); do # the rope is made at the next update and drawn at the next frame
    sleep 0.25
    import -window "$window" "$shots/game-rope.png"
    [ "$(count "$shots/game-rope.png" 'rgb(128,204,204)')" -gt 20 ] && break
done
[ "$(count "$shots/game-rope.png" 'rgb(128,204,204)')" -gt 20 ] || fail "no rope after two clicks"

# Cut it, then hold D: the ball rolls right.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key F
xdotool keydown d
sleep 1
xdotool keyup d
sleep 0.3
import -window "$window" "$shots/game-moved.png"
[ "$(count "$shots/game-moved.png" 'rgb(128,204,204)')" -eq 0 ] || fail "F did not cut the rope"
moved=$(convert "$shots/game-moved.png" -crop 40x30+60+215 +repage -fill black +opaque 'rgb(230,230,230)' \
    -fill white -opaque 'rgb(230,230,230)' -format '%[fx:int(mean*w*h+.5)]' info:)
[ "$moved" -lt 5 ] || fail "the ball did not leave its start ($moved pixels left there)"

# L: English, named in a second line of screen text, which is gone three seconds later.
text_pixels() { convert "$1" -crop 120x12+0+24 +repage -fill black +opaque white -fill white -opaque white \
    -format '%[fx:int(mean*w*h+.5)]' info:; }
[ "$(text_pixels "$shots/game-moved.png")" -eq 0 ] || fail "a second line of text before L"
xdotool key l
sleep 0.5
import -window "$window" "$shots/game-language.png"
[ "$(text_pixels "$shots/game-language.png")" -gt 30 ] || fail "L does not name the language"
sleep 3.5
import -window "$window" "$shots/game-language-gone.png"
[ "$(text_pixels "$shots/game-language-gone.png")" -eq 0 ] || fail "the language's name stays"

# Escape ends the game also while a rope's first end is pending (a click on the floor).
xdotool mousemove --window "$window" 200 247 click 1
sleep 0.2
xdotool keydown Escape
sleep 0.2
xdotool keyup Escape
e2e_wait_exit 15 || fail "still running after Escape"
[ "$code" = 0 ] || fail "exit code $code"
grep -q "engine shutdown" log.txt || fail "no shutdown line in log.txt"
grep -qx "language=en" settings.ini || fail "L's language is not remembered: $(cat settings.ini 2>&1)"
cp log.txt "$shots/game-log.txt"
echo "window, room, rope, ball and Escape as expected"
