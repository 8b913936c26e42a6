#!/usr/bin/env bash
# The Debian package as a player meets it: unpacked into a temporary root (dpkg-deb -x), each
# installed program started from a folder without data, with a temporary home, on its own virtual
# display. The rotation puzzle plays its first turn and leaves its progress and log in the home's
# XDG folders; the physics puzzle rolls its ball and leaves its log there; nothing is written into
# the installed tree. Then a home where no folder can be made: the rotation puzzle says so in one
# box and plays on.
# Usage: InstalledEndToEnd.sh PACKAGE.deb [SCREENSHOT_FOLDER]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
e2e_own_display 1024x768x24 -- "$@"

[ -f "$1" ] || { echo "FAIL: no package at $1 (make package builds it)" >&2; exit 1; }
package=$(realpath "$1")
screenshots=${2:+$(realpath -m "$2")}
[ -z "$screenshots" ] || mkdir -p "$screenshots"
root=$(mktemp -d)
trap 'kill -KILL ${pid:-} 2>/dev/null || true; rm -rf "$root"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -z "$screenshots" ] || cp "$root/shot.png" "$screenshots/installed-failure.png" 2>/dev/null || true
    exit 1
}

dpkg-deb -x "$package" "$root/tree"
# The sound library is opened at run time, out of dpkg-shlibdeps' sight: the package names it.
dpkg-deb -f "$package" Depends | grep -q 'libsdl2-mixer-2\.0-0' || fail "the package does not depend on the sound library"
mkdir "$root/home" "$root/work"
cd "$root/work"
export HOME="$root/home" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME XDG_STATE_HOME
vastrel="$root/tree/usr/games/vastrel"
puzzle="$root/tree/usr/games/physical-puzzle"
[ -x "$vastrel" ] && [ -x "$puzzle" ] || fail "the package has no programs in /usr/games"
[ ! -e "$root/tree/usr/games/game" ] && [ ! -e "$root/tree/usr/bin/game" ] || fail "a program named game"

# Screen points in the rotation puzzle's units: origin at the window's bottom left, y upwards.
E2E_SHOT=$root/shot.png
# Waits up to 20 s for the program to end and checks its exit code.
ended() {
    e2e_wait_exit 20 || fail "the program did not end"
    pid=
    [ "$code" = 0 ] || fail "exit code $code"
}

# The rotation puzzle: start, the welcome hint, one clockwise turn with the on-screen button.
E2E_FAILURE_BOX=Initializing
e2e_start Vastrel "$vastrel" || fail "no window"
wait_for 15 menu_shown || fail "the menu does not show (the data was not found?)"
click 400 240 # "Начать"
wait_for 5 wall_dimmed || fail "no welcome hint"
sleep 0.7
click 400 300
wait_for 5 wall_lit || fail "the welcome hint does not close"
sleep 0.3
# The turn shows as a new move count beside the board, whatever the machine's speed.
shot
moves_before=$(crop 680 410 100 60)
moves_changed() { [ "$(crop 680 410 100 60)" != "$moves_before" ]; }
click 622 282 # turn clockwise
wait_for 5 moves_changed || fail "the field does not turn"
wait_for 10 wall_lit || fail "the turn does not end"
[ -z "$screenshots" ] || cp "$root/shot.png" "$screenshots/installed-vastrel-turned.png"
kill -TERM "$pid"
ended

progress="$HOME/.local/share/vastrel/Player.xml"
log="$HOME/.local/state/vastrel/Log.html"
[ -f "$progress" ] || fail "no progress in $progress: $(find "$HOME")"
grep -q '<FirstRun value="false" />' "$progress" || fail "the welcome hint is not remembered: $(cat "$progress")"
grep -q 'Application shutdown!' "$log" || fail "no orderly log in $log"
[ "$(stat -c %a "$HOME/.local/share/vastrel")" = 700 ] || fail "the progress folder is open to others"

# The second run reads the progress back: the welcome hint is not shown again.
E2E_FAILURE_BOX=Initializing
e2e_start Vastrel "$vastrel" || fail "no window"
wait_for 15 menu_shown || fail "the menu does not show the second time"
click 400 240
wait_for 5 wall_lit || fail "the level does not show without a hint"
sleep 1
shot
wall_lit || fail "the welcome hint came again: the progress was not read"
kill -TERM "$pid"
ended

# The physics puzzle: its room, the ball rolled with D, Escape.
e2e_start 'This is a physical puzzle, baby!' "$puzzle" || fail "no window of the physics puzzle"
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool keydown d
sleep 0.5
xdotool keyup d
[ -z "$screenshots" ] || import -window "$window" "$screenshots/installed-physical-puzzle.png"
xdotool keydown Escape
sleep 0.2
xdotool keyup Escape
ended
grep -q "engine shutdown" "$HOME/.local/state/physical-puzzle/log.txt" || fail "no log in the state folder"

# Nothing of either run is in the installed tree or in the working folder.
written=$(find "$root/tree" "$root/work" -name Player.xml -o -name Log.html -o -name log.txt)
[ -z "$written" ] || fail "files written outside the home: $written"

# A home where no folder can be made (a file stands where .local must go): one box names the
# problem; after it the game plays on, and ends normally. So does the physics puzzle.
rm -rf "$HOME/.local"
echo "not a folder" >"$HOME/.local"
# Starts a program and dismisses its box with Return (this box comes before any window).
E2E_FAILURE_BOX=
start_past_box() {
    e2e_start Initializing "$1" || fail "no box about the folders from $1"
    xdotool windowfocus "$window"
    sleep 0.3
    xdotool key Return
}
start_past_box "$vastrel"
e2e_await_window Vastrel || fail "no window after the box"
wait_for 15 menu_shown || fail "the menu does not show after the box"
kill -TERM "$pid"
ended
start_past_box "$puzzle"
grep -q "^\"$HOME/.local\" is a file, not a folder.$" e2e-stderr.txt ||
    fail "the physics puzzle's message: $(cat e2e-stderr.txt)"
e2e_await_window 'This is a physical puzzle, baby!' || fail "no window of the physics puzzle after the box"
kill -TERM "$pid"
ended
[ "$(cat "$HOME/.local")" = "not a folder" ] || fail "the file in the way was touched"
written=$(find "$root" -name Player.xml -o -name Log.html -o -name log.txt)
[ -z "$written" ] || fail "files written without their folders: $written"
echo "ok"
