#!/usr/bin/env bash
# Memory-clean runs of both programs under valgrind memcheck, on a virtual display, driven the way
# a player drives them:
#   vastrel  start, the menu, "Начать", the welcome hint and the mouse hint closed, level "01" won
#            with one press of the left rotate button, the level-complete hint closed, back to
#            the menu, "Выход";
#   game     start, the first room, a rope tied with two clicks and cut with F, the ball rolled
#            with D, a box thrown with space, Escape.
# Each run must end on its own with exit code 0 and report no error outside the suppressions of
# memcheck.supp (driver and library internals only). Logs are kept in OUT (default
# BUILD_DIR/memcheck). Exit code: 0 when both runs are clean.
# Usage: memcheck.sh BUILD_DIR [OUT] [vastrel|game]   (both programs unless one is named)
set -euo pipefail

if [ -z "${MEMCHECK_INNER:-}" ]; then
    export MEMCHECK_INNER=1
    exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

here=$(dirname "$(realpath "$0")")
build=$(realpath "$1")
out=$(realpath -m "${2:-$build/memcheck}")
only=${3:-}
mkdir -p "$out"
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -TERM "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
status=0

# Uninitialised values are traced to their origin, so that a report names the allocation; the
# driver is unloaded when its context goes, and its symbols are kept so that its suppressions
# still match at the leak check.
valgrind_run() { # valgrind_run LOG PROGRAM...
    local log=$1
    shift
    valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite --track-origins=yes --keep-debuginfo=yes --num-callers=40 \
        --suppressions="$here/memcheck.supp" --gen-suppressions=all --log-file="$log" "$@"
}

fail() {
    echo "FAIL: $*" >&2
    cp "$work/shot.png" "$out/failure.png" 2>/dev/null || true
    [ -z "$pid" ] || kill -TERM "$pid" 2>/dev/null || true
    exit 1
}

# Waits up to SECONDS for the program to end by itself and returns its exit code.
finish() { # finish SECONDS NAME
    timeout "$1" tail --pid="$pid" -f /dev/null || fail "$2 did not end"
    local code=0
    wait "$pid" || code=$?
    pid=
    return $code
}

# Prints a run's verdict from its log; false when memcheck reported anything.
verdict() { # verdict NAME LOG CODE
    # The program's own lines; a process it forks (the driver's helpers) writes its own summary.
    local own summary
    own=$(head -1 "$2" | cut -d' ' -f1)
    summary=$(grep -h "^$own ERROR SUMMARY" "$2" | sed "s/^$own //")
    echo "$1: exit code $3; $summary"
    grep -h "^$own .*definitely lost:" "$2" | sed "s/^$own */  /"
    [ "$3" -eq 0 ]
}

# Screenshots of the program's window, polled once a second until a condition holds.
shot() { import -window "$window" "$work/shot.png"; }
wait_for() { # wait_for SECONDS CONDITION...
    local limit=$1
    shift
    for _ in $(seq "$limit"); do
        shot
        if "$@"; then return 0; fi
        sleep 1
    done
    return 1
}

# --- vastrel ------------------------------------------------------------------------------------
if [ "$only" != game ]; then
cp -r "$build/run/vastrel" "$work/vastrel"
rm -f "$work/vastrel/Log.html" "$work/vastrel/Player.xml"
cd "$work/vastrel"

# Points are in the game's units: origin at the window's bottom left, y upwards.
channel() { convert "$work/shot.png" -crop "1x1+$1+$((600 - $2))" -format "%[fx:int(255*$3+0.5)]" info:; }
click() {
    xdotool mousemove --window "$window" "$1" $((600 - $2))
    sleep 1
    xdotool click --window "$window" 1
}
# The top-left wall cell of level "01": lit with the board on screen, dimmed under a hint.
wall_lit() { [ "$(channel 40 500 b)" -gt 200 ]; }
wall_dimmed() { local b; b=$(channel 40 500 b); [ "$b" -gt 20 ] && [ "$b" -lt 120 ]; }
menu_shown() { [ "$(channel 400 240 b)" -gt 150 ] && [ "$(channel 40 500 b)" -lt 60 ]; }
# A hint stays; the wall cell is only passing through dim shades while the field turns.
hint_open() { wall_dimmed && sleep 2 && shot && wall_dimmed; }
close_hint() { # close_hint WHAT: waits until it is fully open, clicks it away
    wait_for 120 hint_open || fail "no $1"
    cp "$work/shot.png" "$out/vastrel-${1// /-}.png"
    sleep 3
    click 400 300
    wait_for 120 wall_lit || fail "the $1 does not close"
}

valgrind_run "$out/vastrel.log" "$build/bin/vastrel" &
pid=$!
window=$(timeout 180 xdotool search --sync --onlyvisible --name '^Vastrel$' | head -1) || fail "no vastrel window"
wait_for 180 menu_shown || fail "the menu does not show"
click 400 240 # "Начать"
close_hint "welcome hint"
click 200 200 # the first press on the board opens the mouse hint
close_hint "mouse hint"
click 622 282 # the left rotate button: level "01" is won with one turn
close_hint "level-complete hint"
click 712 82 # back to the menu
wait_for 120 menu_shown || fail "back does not show the menu"
click 400 120 # "Выход"
code=0
finish 300 vastrel || code=$?
grep -q '<LevelIndex value="1" />' Player.xml || fail "level 01 was not won: $(cat Player.xml)"
verdict vastrel "$out/vastrel.log" "$code" || status=1
fi

# --- game ---------------------------------------------------------------------------------------
if [ "$only" != vastrel ]; then
mkdir -p "$work/game"
cd "$work/game"
valgrind_run "$out/game.log" "$build/bin/game" &
pid=$!
window=$(timeout 180 xdotool search --sync --onlyvisible --name '^This is a physical puzzle, baby!$' | head -1) ||
    fail "no game window"
# Under valgrind the driver compiles its first shaders for minutes; the room is played once its
# green floor is on screen.
green() { convert "$work/shot.png" -format "%[fx:int(255*u.p{$1,$2}.g+.5)]" info:; }
floor_drawn() { [ "$(green 200 245)" -gt 200 ]; }
wait_for 600 floor_drawn || fail "the first room is not drawn"
cp "$work/shot.png" "$out/game-room1.png"
# A rope from the ball to the ceiling above it, cut with F; the ball rolled right; a box thrown.
xdotool mousemove --window "$window" 100 235 click 1
sleep 5
xdotool mousemove --window "$window" 100 55 click 1
sleep 10
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key F
sleep 5
xdotool keydown d
sleep 10
xdotool keyup d
xdotool key space
sleep 10
import -window "$window" "$out/game-played.png"
xdotool key Escape
code=0
finish 300 game || code=$?
cp log.txt "$out/game-log.txt" 2>/dev/null || true
verdict game "$out/game.log" "$code" || status=1
fi

echo "logs: $out"
exit $status
