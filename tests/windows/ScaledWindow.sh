#!/usr/bin/env bash
# Both Windows games under Wine in a window twice their size, remembered in the settings file beside
# the program (window=1600x1200 for the rotation puzzle, window=800x600 for the physics puzzle),
# against the Linux build at the same size on the same display: the window has that size, and the
# picture is the Linux build's, the rotation puzzle's menu with the address in its bottom-right
# corner masked (its colour changes with the time) to within rounding, the physics puzzle's first
# room but for the ball's few pixels of motion. The display must hold 1600 x 1200.
# Usage: ScaledWindow.sh WINE_SH VASTREL_FOLDER LINUX_VASTREL LINUX_RUN_FOLDER GAME_FOLDER LINUX_GAME
#        SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
wine=$(realpath "$1")
vastrel=$(realpath "$2")
linux_vastrel=$(realpath "$3")
linux_data=$(realpath "$4")
game=$(realpath "$5")
linux_game=$(realpath "$6")
shots=$(mkdir -p "$7" && realpath "$7")
work=$(mktemp -d)
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL ($system): $*" >&2
    [ ! -f "$work/shot.png" ] || cp "$work/shot.png" "$shots/scaled-$system-failure.png"
    exit 1
}
system=display
eval "$(xdotool getdisplaygeometry --shell)"
[ "$WIDTH" -ge 1600 ] && [ "$HEIGHT" -ge 1200 ] ||
    fail "the display is ${WIDTH}x${HEIGHT}, too small for a 1600x1200 window (make test-windows gives 2560x1600)"
# Wine's first start in a new prefix is slow.
E2E_WINDOW_SECONDS=60
E2E_FAILURE_BOX=Initializing
E2E_SHOT=$work/shot.png
size_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1x$2"; }
# Points of the rotation puzzle's menu at twice the size (origin bottom left, y upwards, 800 x 600).
channel() { convert "$E2E_SHOT" -crop "1x1+$((2 * $1))+$((1200 - 2 * $2))" -format "%[fx:int(255*$3+0.5)]" info:; }
click() {
    xdotool mousemove --window "$window" $((2 * $1)) $((1200 - 2 * $2))
    sleep 0.2
    xdotool click --window "$window" 1
}

# vastrel_menu SYSTEM FOLDER COMMAND...: the menu at 1600 x 1200, its screenshot named after SYSTEM.
vastrel_menu() {
    system=vastrel-$1
    local folder=$2
    shift 2
    printf 'window=1600x1200\n' >"$folder/Settings.ini"
    cd "$folder"
    e2e_start Vastrel "$@" || fail "no window"
    size_is 1600 1200 || fail "the window is not 1600x1200: $(xdotool getwindowgeometry "$window")"
    e2e_pointer_away
    wait_for 30 menu_shown || fail "the menu does not show"
    sleep 1
    shot
    cp "$E2E_SHOT" "$shots/scaled-$system.png"
    click 400 120 # «Выход»
    e2e_wait_exit 30 || fail "the program did not end"
    [ "$code" = 0 ] || fail "exit code $code"
    pid=
    grep -qx 'window=1600x1200' Settings.ini || fail "the size is not kept: $(cat Settings.ini)"
}
mkdir "$work/linux-vastrel"
cp -r "$linux_data/." "$work/linux-vastrel/"
rm -f "$work/linux-vastrel/Log.html" "$work/linux-vastrel/Player.xml"
vastrel_menu linux "$work/linux-vastrel" env SDL_AUDIODRIVER=dummy "$linux_vastrel"
cp -r "$vastrel" "$work/windows-vastrel"
# Wine gives the program an English user interface, the Linux run has no language set: the
# comparison is of the Russian screens.
vastrel_menu windows "$work/windows-vastrel" "$wine" vastrel.exe --lang ru
system=vastrel
# The address's corner, from (560, 550) in the game's units, painted black at twice the size.
for build in linux windows; do
    convert "$shots/scaled-vastrel-$build.png" -fill black -draw "rectangle 1120,1100 1599,1199" "$work/$build.png"
done
# Beyond rounding (2 % of a channel), not one pixel may differ.
differing=$(compare -metric AE -fuzz 2% "$work/linux.png" "$work/windows.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "$differing of 1920000 pixels of the menu at 1600x1200 differ between the two builds"

# game_room SYSTEM COMMAND...: the first room at 800 x 600, from the working folder.
game_room() {
    system=game-$1
    shift
    printf 'window=800x600\n' >settings.ini
    e2e_start "This is a physical puzzle, baby!" "$@" || fail "no window"
    size_is 800 600 || fail "the window is not 800x600: $(xdotool getwindowgeometry "$window")"
    sleep 1.5
    shot
    cp "$E2E_SHOT" "$shots/scaled-$system.png"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key Escape
    e2e_wait_exit 30 || fail "still running after Escape"
    [ "$code" = 0 ] || fail "exit code $code"
    pid=
}
mkdir "$work/linux-game"
cd "$work/linux-game"
game_room linux env SDL_AUDIODRIVER=dummy "$linux_game"
cp -r "$game" "$work/windows-game"
cd "$work/windows-game"
game_room windows "$wine" game.exe
system=game
# Walls, the exit zone and the bodies, each four times as many pixels as at 400 x 300.
count() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+.5)]' info:; }
[ "$(count "$shots/scaled-game-windows.png" 'rgb(128,230,128)')" -gt 4000 ] || fail "no green walls"
[ "$(count "$shots/scaled-game-windows.png" 'rgb(26,26,128)')" -gt 200 ] || fail "no exit zone"
# The ball may have rolled a pixel or two further in one build; a body or a wall out of place by
# a line differs by more.
differing_room=$(compare -metric AE "$shots/scaled-game-linux.png" "$shots/scaled-game-windows.png" null: 2>&1 || true)
[ "${differing_room%%.*}" -lt 600 ] || fail "$differing_room of 480000 pixels differ from the Linux build's room"
echo "twice the size under Wine: the menu as on Linux ($differing pixels differ), the room ($differing_room)"
