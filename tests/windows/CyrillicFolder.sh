#!/usr/bin/env bash
# Both Windows games unpacked into folders with Russian names (Игры\Вастрел, Игры\Физика) and
# started by their full paths from another working folder, as a shortcut's "Start in" or a command
# prompt does: the rotation puzzle finds its data beside itself (the menu shows, nothing fails to
# load) and writes its log and the player's progress there; the physics puzzle draws its first
# room and writes its log where it was started. Both end with exit code 0.
# Usage: CyrillicFolder.sh WINE_SH VASTREL_FOLDER GAME_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
wine=$(realpath "$1")
vastrel=$(realpath "$2")
game=$(realpath "$3")
shots=$(mkdir -p "$4" && realpath "$4")
work=$(mktemp -d)
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL ($system): $*" >&2
    [ ! -f "$work/shot.png" ] || cp "$work/shot.png" "$shots/cyrillic-$system-failure.png"
    exit 1
}
E2E_SHOT=$work/shot.png
# Wine's first start in a new prefix is slow.
E2E_WINDOW_SECONDS=60
E2E_FAILURE_BOX=Initializing

games="$work/Игры"
mkdir -p "$games" "$work/elsewhere"
cp -r "$vastrel" "$games/Вастрел"
cp -r "$game" "$games/Физика"

system=vastrel
cd "$work/elsewhere"
e2e_start Vastrel "$wine" "$games/Вастрел/vastrel.exe" || fail "no window"
wait_for 30 menu_shown || fail "the menu does not show"
cp "$work/shot.png" "$shots/cyrillic-vastrel-menu.png"
click 400 120 # «Выход»
e2e_wait_exit 30 || fail "the program did not end"
[ "$code" = 0 ] || fail "exit code $code"
pid=
log="$games/Вастрел/Log.html"
[ -f "$log" ] || fail "no Log.html beside the program: $(ls "$games/Вастрел" "$work/elsewhere")"
[ -f "$games/Вастрел/Player.xml" ] || fail "no Player.xml beside the program"
[ ! -e "$work/elsewhere/Log.html" ] && [ ! -e "$work/elsewhere/Player.xml" ] ||
    fail "files written in the working folder: $(ls "$work/elsewhere")"
grep -q "Application shutdown!" "$log" || fail "Log.html: $(cat "$log")"
! grep -q "Assertion failed" "$log" || fail "something failed to load: $(sed 's/<br \/>/\n/g' "$log")"

system=game
mkdir "$work/elsewhere-game"
cd "$work/elsewhere-game"
e2e_start "This is a physical puzzle, baby!" "$wine" "$games/Физика/game.exe" || fail "no window"
sleep 1.5
import -window "$window" "$shots/cyrillic-game.png"
green=$(convert "$shots/cyrillic-game.png" -fill black +opaque 'rgb(128,230,128)' -fill white \
    -opaque 'rgb(128,230,128)' -format '%[fx:int(mean*w*h+.5)]' info:)
[ "$green" -gt 1000 ] || fail "no room drawn ($green wall pixels)"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
e2e_wait_exit 30 || fail "still running after Escape"
[ "$code" = 0 ] || fail "exit code $code"
pid=
grep -q "engine shutdown" log.txt || fail "no log.txt in the working folder: $(ls)"
echo "from a Russian-named folder, started elsewhere: vastrel.exe shows its menu and keeps its files beside it; game.exe plays"
