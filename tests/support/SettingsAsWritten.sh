#!/usr/bin/env bash
# Both games started with a settings file whose window values are none (a width past the range
# of an int, a fullscreen of "yes"): each opens its window at its own size, not in fullscreen,
# says the bad values once (the rotation puzzle in Log.html, the physics puzzle on standard
# error), and leaves the file byte for byte as it was when the player changed nothing.
# Usage: SettingsAsWritten.sh VASTREL RUN_FOLDER GAME
set -euo pipefail
[ -z "${E2E_TRACE:-}" ] || set -x
source "$(dirname "$(realpath "$0")")/e2e.sh"
e2e_own_display 1920x1200x24 -- "$@"
vastrel=$(realpath "$1")
data=$(realpath "$2")
game=$(realpath "$3")
work=$(mktemp -d)
trap 'kill ${pid:-} 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
size_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1x$2"; }

# Runs one game in FOLDER with SETTINGS (the file's name there) holding the bad values, and checks
# its window, its words and the file. LOG names where the words go.
check() {
    local name=$1 folder=$2 settings=$3 title=$4 width=$5 height=$6 log=$7
    shift 7
    cd "$folder"
    printf '\xEF\xBB\xBF# the player'"'"'s own\nwindow=4294968096x600\nfullscreen=yes\n' >"$settings"
    cp "$settings" expected.ini
    e2e_start "$title" env SDL_AUDIODRIVER=dummy "$@" || fail "$name: no window"
    sleep 1
    size_is "$width" "$height" || fail "$name: the window is not ${width}x$height: $(xdotool getwindowgeometry "$window")"
    kill -TERM "$pid"
    e2e_wait_exit 20 || fail "$name: still running after SIGTERM"
    [ "$code" = 0 ] || fail "$name: exit code $code"
    cmp -s "$settings" expected.ini || fail "$name: the settings file was rewritten: $(cat -A "$settings")"
    for value in window=4294968096x600 fullscreen=yes; do
        [ "$(grep -c "$value" "$log")" = 1 ] || fail "$name: '$value' is not said once in $log: $(cat "$log")"
    done
    echo "$name: bad values ignored, said and kept"
}

mkdir "$work/vastrel" "$work/game"
cp -r "$data/." "$work/vastrel/"
rm -f "$work/vastrel/Log.html" "$work/vastrel/Player.xml" "$work/vastrel/Settings.ini"
check vastrel "$work/vastrel" Settings.ini Vastrel 800 600 Log.html "$vastrel"
check game "$work/game" settings.ini 'This is a physical puzzle, baby!' 400 300 e2e-stderr.txt "$game"
