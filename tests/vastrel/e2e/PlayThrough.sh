#!/usr/bin/env bash
# Plays the real program the way a new player does, on its own virtual display: the menu, the
# welcome hint, the mouse hint, the on-screen rotate buttons, level "01" won with the line the
# level solver finds, the level-complete hint, level "02", back to the menu ("Уровень 2."), exit
# and the player file; then a second run that reads the file, and reset (asked about first, as a
# level has been won) followed by start, whose
# welcome hint is closed over the back button, which a second click without a move then presses.
# What is on screen is judged by screenshot pixels of the window.
# Usage: PlayThrough.sh VASTREL_BINARY RUN_FOLDER SOLVER [SCREENSHOT_FOLDER]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"
e2e_own_display 1024x768x24 -- "$@"

binary=$(realpath "$1")
data=$(realpath "$2")
solver=$(realpath "$3")
screenshots=${4:+$(realpath "$4")}
[ -z "$screenshots" ] || mkdir -p "$screenshots"
folder=$(mktemp -d)
trap 'kill -TERM ${pid:-} 2>/dev/null || true; rm -rf "$folder"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -z "$screenshots" ] || cp "$folder/shot.png" "$screenshots/playthrough-failure.png" 2>/dev/null || true
    exit 1
}

cp -r "$data/." "$folder/"
rm -f "$folder/Log.html" "$folder/Player.xml" "$folder/Settings.ini"
cd "$folder"

# Screen points are given in the game's units: origin at the window's bottom left, y upwards.
E2E_SHOT=$folder/shot.png
keep() { [ -z "$screenshots" ] || cp "$E2E_SHOT" "$screenshots/$1.png"; }
close_hint() { # a press on the open panel, then until the board is back
    click 400 300
    wait_for 5 wall_lit || return 1
    sleep 0.3
}

E2E_FAILURE_BOX=Initializing
start_game() {
    e2e_start 'Vastrel' env SDL_AUDIODRIVER=dummy "$binary" || fail "no window"
    wait_for 10 menu_shown || fail "the menu does not show"
}
end_game() {
    click 400 120 # "Выход"
    e2e_wait_exit 20 || fail "the program did not end"
    [ "$code" = 0 ] || fail "exit code $code"
    pid=
}

line=$("$solver" Levels/Levels.xml | awk -F'\t' '$1 == "01" { print $5 }')
[ -n "$line" ] || fail "the solver gives no line for level 01"

# First run: the menu, then start opens the welcome hint over level "01".
start_game
keep menu
level_one_line=$(crop 360 300 100 24)
click 400 240 # "Начать"
wait_for 5 wall_dimmed || fail "no welcome hint after start"
sleep 0.7 # fully open for more than a quarter second
keep welcome-hint
close_hint || fail "the welcome hint does not close"

# The first press on the board opens the mouse hint instead of turning the field.
click 200 200
wait_for 5 wall_dimmed || fail "no mouse hint on the first press on the board"
sleep 0.7
keep mouse-hint
close_hint || fail "the mouse hint does not close"

# The on-screen buttons turn the field: "L" is the left button (clockwise), "R" the right one.
# Each press shows as a new move count beside the board (whatever the machine's speed).
moves_changed() { [ "$(crop 680 410 100 60)" != "$moves_before" ]; }
for (( i = 0; i < ${#line}; i++ )); do
    shot
    moves_before=$(crop 680 410 100 60)
    case "${line:i:1}" in
    L) click 622 282 ;;
    R) click 712 282 ;;
    esac
    if [ "$i" -eq 0 ] && wait_for 1 wall_gone; then keep turning; fi
    wait_for 5 moves_changed || fail "move $((i + 1)) of $line does not turn the field"
    sleep 2.5 # the turn and the falls
done
wait_for 10 wall_dimmed || fail "no level-complete hint after the line $line"
sleep 0.7
keep level-complete
close_hint || fail "the level-complete hint does not close"
sleep 0.5
keep level-two

# Back to the menu, which now names the second level; then exit.
click 712 82 # back
wait_for 5 menu_shown || fail "back does not show the menu"
level_two_line=$(crop 360 300 100 24)
[ "$level_two_line" != "$level_one_line" ] || fail "the menu still shows the first level"
keep menu-level-two
end_game

expected='<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<Settings>
    <FirstRun value="false" />
    <LevelIndex value="1" />
    <FirstLost value="true" />
    <FirstMinusScore value="true" />
    <FirstMouse value="false" />
    <FirstPlate value="true" />
</Settings>'
[ "$(cat Player.xml)" = "$expected" ] || fail "Player.xml after the first run: $(cat Player.xml)"

# Second run: the file is read (the menu names level 2 at once, and no welcome hint comes).
start_game
[ "$(crop 360 300 100 24)" = "$level_two_line" ] || fail "the second run does not show level 2 in the menu"
click 400 240
sleep 1.5
shot
wall_dimmed && fail "the welcome hint came back although it was seen"
click 712 82 # back
wait_for 5 menu_shown || fail "back does not show the menu"

# Reset, then start: level "01" with the welcome hint again. With level "01" won, the reset asks
# first (it erases the records too); «Да» answers.
click 400 150 # "Сбросить"
sleep 0.3
shot
keep reset-question
menu_shown && fail "no question before a reset that erases records"
click 328 274 # «Да»
sleep 0.3
shot
[ "$(crop 360 300 100 24)" = "$level_one_line" ] || fail "reset does not bring the menu back to level 1"
click 400 240
wait_for 5 wall_dimmed || fail "no welcome hint after reset and start"
sleep 0.7
# The hint closed by a click over the back button; the next click, with no move between, is the
# button's, not the board's (which would open the mouse hint).
click 712 82
wait_for 5 wall_lit || fail "the welcome hint does not close"
sleep 0.3
xdotool click --window "$window" 1
wait_for 5 menu_shown || fail "a click over back right after the hint closed does not show the menu"
end_game
grep -q '<LevelIndex value="0" />' Player.xml || fail "Player.xml after reset: $(cat Player.xml)"
grep -q '<FirstMouse value="true" />' Player.xml || fail "reset did not bring the hints back"
echo "play-through: ok"
