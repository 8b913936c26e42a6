#!/usr/bin/env bash
# Starts the rotation puzzle without any usable sound device (in a copy of its working folder),
# dismisses the one "Initializing" box with the Return key, checks that the game goes on silently
# with every track reported, and closes it with SIGTERM.
# Usage: NoSoundEndToEnd.sh VASTREL_BINARY RUN_FOLDER
set -u
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"
e2e_own_display 1280x1024x24 -- "$@"
binary=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null; exit 1; }

cp -r "$2"/. "$folder"/
rm -f "$folder/Log.html" "$folder/Player.xml"
cd "$folder"
# The sound box comes after the game's window is made (still hidden then): a box without that
# window is the start-up failure of a game that got no window.
e2e_start 'Initializing' env SDL_AUDIODRIVER=no-such-driver "$binary" || fail "no sound message box"
box=$window
[ -n "$(e2e_find_window Vastrel)" ] || fail "a start-up box before the game's window: $(cat e2e-stderr.txt)"
xdotool windowfocus "$box"
sleep 0.3
xdotool key Return
for _ in $(seq 1 50); do
    xwininfo -root -children | grep -q '"Initializing"' || break
    sleep 0.1
done
xwininfo -root -children | grep -q '"Initializing"' && fail "the box stays after Return"

# The game runs on: its window is there and the log reaches the loop.
for _ in $(seq 1 50); do
    grep -q 'Entering message loop...' Log.html 2>/dev/null && break
    sleep 0.1
done
grep -q 'Entering message loop...' Log.html || fail "the loop never started"
kill -0 "$pid" 2>/dev/null || fail "the game did not survive without sound"
[ "$(xwininfo -root -children | grep -c '"Initializing"')" = 0 ] || fail "a second box"

kill -TERM "$pid"
e2e_wait_exit 20 || fail "the game did not end on SIGTERM"
[ "$code" = 0 ] || fail "exit code $code"

tracks=$(grep -o '<Music \|<Sample ' Tracks.xml | wc -l)
reported=$(grep -o "Cann't load track from file '[^']*', error code8!" Log.html | wc -l)
[ "$tracks" -gt 0 ] || fail "no tracks declared"
[ "$reported" = "$tracks" ] || fail "$reported of $tracks tracks reported: $(cat Log.html)"
# Nothing else went wrong: one assertion per reported track and no other error line.
errors=$(grep -o '<font color="#BF0000">[0-9:]*</font>' Log.html | wc -l)
[ "$errors" = "$tracks" ] || fail "other errors in the log: $(cat Log.html)"
grep -q 'Application shutdown!' Log.html || fail "no orderly shutdown"
echo "ok"
