#!/usr/bin/env bash
# The window at other sizes, on a large virtual display: resized to twice the logical size and to
# an odd size (bars above and below), the picture is today's 800 x 600 one scaled the same way;
# the menu's buttons and the board answer clicks at their scaled places and a click on a bar goes
# nowhere; under a window manager F11 and Alt+Enter cover the screen and come back; the size and
# fullscreen are remembered across restarts.
# Usage: ScaledWindow.sh VASTREL_BINARY RUN_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail
[ -z "${E2E_TRACE:-}" ] || set -x
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"
e2e_own_display 2560x1600x24 -- "$@"

binary=$(realpath "$1")
data=$(realpath "$2")
screenshots=${3:+$(realpath "$3")}
[ -z "$screenshots" ] || mkdir -p "$screenshots"
folder=$(mktemp -d)
trap 'kill -TERM ${pid:-} ${wm:-} 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$folder"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -z "$screenshots" ] || cp "$folder/shot.png" "$screenshots/scaled-failure.png" 2>/dev/null || true
    exit 1
}

cp -r "$data/." "$folder/"
rm -f "$folder/Log.html" "$folder/Player.xml" "$folder/Settings.ini"
cd "$folder"
E2E_SHOT=$folder/shot.png
keep() { [ -z "$screenshots" ] || cp "$E2E_SHOT" "$screenshots/$1.png"; }

# The picture's place in a window of W x H: the largest 4:3 rectangle, centred.
frame_of() {
    local w=$1 h=$2
    pw=$(((w * 600 <= h * 800) ? w : (h * 800 + 300) / 600))
    ph=$(((w * 600 <= h * 800) ? (w * 600 + 400) / 800 : h))
    left=$(((w - pw) / 2))
    top=$((h - (h - ph) / 2 - ph))
}
frame_of 800 600
# Points in the game's units (origin bottom left, y upwards, 800 x 600) at their scaled place.
sx() { echo $((left + (2 * $1 + 1) * pw / 1600)); }
sy() { echo $((top + (2 * (600 - $1) + 1) * ph / 1200)); }
channel() { convert "$E2E_SHOT" -crop "1x1+$(sx "$1")+$(sy "$2")" -format "%[fx:int(255*$3+0.5)]" info:; }
click() {
    xdotool mousemove --window "$window" "$(sx "$1")" "$(sy "$2")"
    sleep 0.2
    xdotool click --window "$window" "${3:-1}"
}

size_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1x$2"; }
resize() {
    xdotool windowmove "$window" 0 0 # all of it on the screen, for the screenshots
    xdotool windowsize "$window" "$1" "$2"
    for _ in $(seq 50); do size_is "$1" "$2" && break; sleep 0.1; done
    size_is "$1" "$2" || fail "the window is not $1x$2: $(xdotool getwindowgeometry "$window")"
    frame_of "$1" "$2"
    sleep 0.5
}

# The mean difference of the window's picture from the 800 x 600 reference scaled into the
# window, the bars black; the caption's corner, whose colour keeps cycling, left out of both.
difference() {
    local w=$1 h=$2
    convert reference.png -fill black -draw "rectangle 560,480 799,599" -resize "${pw}x${ph}!" \
        -background black -gravity center -extent "${w}x${h}" expected.png
    convert "$E2E_SHOT" -fill black -draw "rectangle $(sx 560),$(sy 120) $((w - 1)),$((h - 1))" actual.png
    { compare -metric MAE actual.png expected.png null: 2>&1 || true; } | sed -E 's/.*\((.*)\)/\1/'
}

E2E_FAILURE_BOX=Initializing
e2e_start 'Vastrel' env SDL_AUDIODRIVER=dummy "$binary" || fail "no window titled Vastrel"
size_is 800 600 || fail "the first window is not 800x600 where the desktop has no scale"
sleep 1
shot
cp "$E2E_SHOT" reference.png
menu_shown || fail "no menu"
# The player's first input, a key that does nothing on the menu: the sizes after it are theirs.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key shift

for size in 1600x1200 1000x900; do
    w=${size%x*} h=${size#*x}
    resize "$w" "$h"
    # A window grown past one and a half times the picture uploads the denser pictures first.
    for _ in $(seq 20); do
        shot
        [ "$(identify -format '%wx%h' "$E2E_SHOT")" = "$size" ] || fail "the screenshot is not $size"
        mae=$(difference "$w" "$h")
        awk -v d="$mae" 'BEGIN { exit !(d < 0.02) }' && break
        sleep 0.5
    done
    keep "vastrel-menu-$size"
    echo "menu at $size: mean difference $mae from the scaled 800 x 600 picture"
    awk -v d="$mae" 'BEGIN { exit !(d < 0.02) }' || fail "the menu at $size differs from the scaled picture by $mae"
done

# 1000 x 900: bars of 75 rows above and below. A press on the top bar above the exit button, and
# on the bottom bar below it, does nothing; the start button at its scaled place starts.
for y in 10 880; do
    xdotool mousemove --window "$window" 500 "$y"
    sleep 0.2
    xdotool click --window "$window" 1
done
sleep 0.5
kill -0 "$pid" || fail "a click on a bar ended the game"
shot
menu_shown || fail "a click on a bar left the menu"
click 400 240 # "Начать"
wait_for 5 wall_dimmed || fail "the start button at its scaled place does not start"
click 400 300
wait_for 5 wall_lit || fail "the welcome hint does not close"
sleep 0.3
click 200 200
wait_for 5 wall_dimmed || fail "a press on the board at its scaled place shows no mouse hint"
keep vastrel-level-1000x900
convert "$E2E_SHOT" -crop 1000x750+0+75 +repage level.png

# Fullscreen under a window manager: F11 and Alt+Enter cover the screen and come back.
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
    frame_of 2560 1600
    # Openbox may take the keyboard focus away while it makes the window fullscreen; a window
    # without the focus draws only when exposed, so it is given the focus back, as a click would.
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    # Crossing to twice the size, the game uploads its denser pictures before the next frame.
    convert level.png -resize "${pw}x${ph}!" -background black -gravity center -extent 2560x1600 expected.png
    for _ in $(seq 20); do
        sleep 0.5
        shot
        mae=$({ compare -metric MAE "$E2E_SHOT" expected.png null: 2>&1 || true; } | sed -E 's/.*\((.*)\)/\1/')
        awk -v d="$mae" 'BEGIN { exit !(d < 0.02) }' && break
    done
    keep "vastrel-fullscreen-$keys"
    echo "level after $keys: mean difference $mae from the 1000 x 900 picture scaled"
    awk -v d="$mae" 'BEGIN { exit !(d < 0.02) }' || fail "the level after $keys is not the picture scaled ($mae)"
    focus
    xdotool key "$keys"
    for _ in $(seq 50); do size_is 1000 900 && break; sleep 0.1; done
    size_is 1000 900 || fail "$keys again does not bring the window back: $(xdotool getwindowgeometry "$window")"
done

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
# The size and fullscreen are remembered across a restart.
kill -TERM "$pid"
e2e_wait_exit 20 || fail "the program did not end"
grep -qx "window=1000x900" Settings.ini || fail "the size is not remembered: $(cat Settings.ini)"
grep -q "fullscreen" Settings.ini && fail "fullscreen remembered for a window: $(cat Settings.ini)"
start_under_wm 'Vastrel' env SDL_AUDIODRIVER=dummy "$binary" || fail "no window after the restart"
for _ in $(seq 50); do size_is 1000 900 && break; sleep 0.1; done
size_is 1000 900 || fail "the restarted window is not 1000x900: $(xdotool getwindowgeometry "$window")"
focus
xdotool key F11
for _ in $(seq 50); do size_is 2560 1600 && break; sleep 0.1; done
kill -TERM "$pid"
e2e_wait_exit 20 || fail "the program did not end"
grep -qx "fullscreen=1" Settings.ini || fail "fullscreen is not remembered: $(cat Settings.ini)"
start_under_wm 'Vastrel' env SDL_AUDIODRIVER=dummy "$binary" || fail "no window after the second restart"
for _ in $(seq 50); do size_is 2560 1600 && break; sleep 0.1; done
size_is 2560 1600 || fail "the restarted window is not fullscreen: $(xdotool getwindowgeometry "$window")"
kill -TERM "$pid"
e2e_wait_exit 20 || fail "the program did not end"
echo "scaled window: ok"
