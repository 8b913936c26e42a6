#!/usr/bin/env bash
# The game started from a folder where its log cannot be written, or where a log.txt that is not
# the game's lies: it plays all the same, says so once on standard error and leaves the file as it
# was. Refusals that root meets too (a folder of the log's name; a file the player wrote; a pipe of
# that name, which nothing reads or writes: opening it would wait for its other end for ever).
# Usage: GameWithoutLog.sh GAME SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
e2e_own_display 1280x1024x24 -- "$@"
game=$(realpath "$1")
shots=$2
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL ($case): $1" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
}

# What the player would see of log.txt: its kind, size, times and content.
state() {
    ls -ld --time-style=+%s.%N log.txt
    if [ -f log.txt ]; then md5sum log.txt; fi
}

for case in folder notes pipe; do
    rm -rf "${work:?}/$case"
    mkdir -p "$work/$case"
    cd "$work/$case"
    case $case in
    folder) mkdir log.txt ;;
    notes) printf 'Shopping: milk, bread\n' >log.txt ;;
    pipe) mkfifo log.txt ;;
    esac
    before=$(state)
    e2e_start 'This is a physical puzzle, baby!' env SDL_AUDIODRIVER=dummy "$game" || fail "no window"
    sleep 1
    import -window "$window" "$shots/game-without-log-$case.png"
    # The first room is drawn: its green floor under the ball.
    floor=$(convert "$shots/game-without-log-$case.png" -format '%[fx:int(255*u.p{200,245}.g+.5)]' info:)
    [ "$floor" = 230 ] || fail "no room on screen (floor green $floor)"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key Escape
    e2e_wait_exit 15 || fail "still running after Escape"
    [ "$code" = 0 ] || fail "exit code $code"
    said=$(cat e2e-stderr.txt)
    [ "$(grep -c . e2e-stderr.txt)" = 1 ] || fail "standard error: $said"
    grep -qx "zorvane: cannot write the log file log.txt (.*); the game runs without a log" e2e-stderr.txt ||
        fail "standard error: $said"
    after=$(state)
    [ "$before" = "$after" ] || fail "log.txt changed: $before / $after"
    echo "$case: plays without a log; $said"
    cd /
done
