#!/usr/bin/env bash
# Starts the rotation puzzle where its log cannot be written, by refusals that root meets too: a
# folder named Log.html, and a pipe of that name that nothing reads (opening it to write would wait
# for a reader for ever). The one "Initializing" box says so, Return dismisses it, and the game
# plays on without a log: the menu shows, «Выход» ends it with exit code 0, and the player's
# progress is saved as ever.
# Usage: NoLog.sh VASTREL_BINARY RUN_FOLDER SCREENSHOT_FOLDER
set -u
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"
e2e_own_display 1280x1024x24 -- "$@"
binary=$(realpath "$1")
shots=$(mkdir -p "$3" && realpath "$3")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL ($case): $*" >&2; [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null; exit 1; }
E2E_SHOT=$folder/shot.png

for case in folder pipe; do
    rm -rf "${folder:?}"/*
    cp -r "$2"/. "$folder"/
    rm -f "$folder/Log.html" "$folder/Player.xml" "$folder/Settings.ini"
    case $case in
    folder) mkdir "$folder/Log.html" ;;
    pipe) mkfifo "$folder/Log.html" ;;
    esac
    cd "$folder"
    # The log opens before the window is made: its box comes alone.
    e2e_start 'Initializing' env SDL_AUDIODRIVER=dummy "$binary" || fail "no message box about the log"
    box=$window
    [ -z "$(e2e_find_window Vastrel)" ] || fail "the game's window before the log's box"
    xdotool windowfocus "$box"
    sleep 0.3
    xdotool key Return

    e2e_await_window Vastrel || fail "no game window after the box: $(cat e2e-stderr.txt)"
    wait_for 20 menu_shown || fail "the menu does not show"
    cp "$E2E_SHOT" "$shots/vastrel-without-log-$case.png"
    [ "$(xwininfo -root -children | grep -c '"Initializing"')" = 0 ] || fail "a second box"
    click 400 120 # «Выход»
    e2e_wait_exit 20 || fail "«Выход» did not end the game"
    [ "$code" = 0 ] || fail "exit code $code"
    [ -s Player.xml ] || fail "no Player.xml"
    case $case in
    folder) [ -z "$(ls -A Log.html)" ] || fail "something was written into the folder Log.html" ;;
    pipe) [ -p Log.html ] || fail "the pipe Log.html was replaced" ;;
    esac
    echo "$case: ok"
    cd /
done
