#!/usr/bin/env bash
# The Windows rotation puzzle under Wine, from its laid-out folder, played side by side with the
# Linux build on the same display: the window and the menu (the two screenshots compared), a press
# on «Начать» opens the first level with its welcome hint, one quarter turn counter-clockwise with
# the on-screen button (the stone falls to a corner; the level goes on), back to the menu and
# «Выход». Both programs end with exit code 0 and leave Player.xml
# and Log.html equal to each other's, the log's dates and times aside.
# Usage: VastrelEndToEnd.sh WINE_SH VASTREL_FOLDER LINUX_VASTREL LINUX_RUN_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
wine=$(realpath "$1")
package=$(realpath "$2")
linux=$(realpath "$3")
linux_data=$(realpath "$4")
shots=$(mkdir -p "$5" && realpath "$5")
work=$(mktemp -d)
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL ($system): $*" >&2
    [ ! -f "$work/shot.png" ] || cp "$work/shot.png" "$shots/vastrel-$system-failure.png"
    exit 1
}

# Screen points in the game's units: origin at the window's bottom left, y upwards (800 × 600).
E2E_SHOT=$work/shot.png
# Wine's first start in a new prefix is slow.
E2E_WINDOW_SECONDS=60
E2E_FAILURE_BOX=Initializing
moves_changed() { [ "$(crop 680 410 100 60)" != "$moves_before" ]; }
# The board unchanged for a second of screenshots: the turn and the falls are over.
settled() {
    local board
    board=$(crop 0 0 520 600)
    if [ "$board" = "${board_before:-}" ]; then
        unchanged=$((unchanged + 1))
    else
        unchanged=0
        board_before=$board
    fi
    [ "$unchanged" -ge 4 ]
}

# play SYSTEM FOLDER COMMAND...: the session in FOLDER, screenshots named after SYSTEM.
play() {
    system=$1
    local folder=$2
    shift 2
    cd "$folder"
    e2e_start Vastrel "$@" || fail "no window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "the window is ${WIDTH}x${HEIGHT}"
    wait_for 20 menu_shown || fail "the menu does not show"
    e2e_pointer_away # the pointer may still be where the other run pressed «Выход»
    sleep 1
    shot
    cp "$work/shot.png" "$shots/vastrel-$system-menu.png"

    click 400 240 # «Начать»
    wait_for 10 wall_dimmed || fail "no welcome hint over the first level after «Начать»"
    sleep 0.7
    click 400 300 # closes the hint
    wait_for 10 wall_lit || fail "the welcome hint does not close"
    sleep 0.5
    moves_before=$(crop 680 410 100 60)
    click 712 282 # a quarter turn counter-clockwise
    wait_for 10 moves_changed || fail "the turn button does not turn the field"
    board_before= unchanged=0
    wait_for 20 settled || fail "the field does not come to rest after the turn"
    cp "$work/shot.png" "$shots/vastrel-$system-turn.png"

    click 712 82 # back
    wait_for 10 menu_shown || fail "back does not show the menu"
    click 400 120 # «Выход»
    e2e_wait_exit 30 || fail "the program did not end"
    [ "$code" = 0 ] || fail "exit code $code"
    pid=
}

mkdir "$work/linux"
cp -r "$linux_data/." "$work/linux/"
rm -f "$work/linux/Log.html" "$work/linux/Player.xml"
play linux "$work/linux" env SDL_AUDIODRIVER=dummy "$linux"

cp -r "$package" "$work/windows"
play windows "$work/windows" "$wine" vastrel.exe

system=both
differing=$(compare -metric AE -fuzz 2% "$shots/vastrel-linux-menu.png" "$shots/vastrel-windows-menu.png" null: 2>&1 || true)
[ "${differing%%.*}" -lt 4800 ] || fail "$differing of 480000 menu pixels differ between the two builds"
differing_turn=$(compare -metric AE -fuzz 2% "$shots/vastrel-linux-turn.png" "$shots/vastrel-windows-turn.png" null: 2>&1 || true)
[ "${differing_turn%%.*}" -lt 4800 ] || fail "$differing_turn of 480000 pixels differ after the turn"

cmp "$work/linux/Player.xml" "$work/windows/Player.xml" ||
    fail "Player.xml differs: $(diff <(cat -A "$work/linux/Player.xml") <(cat -A "$work/windows/Player.xml"))"
grep -q '<FirstRun value="false" />' "$work/windows/Player.xml" || fail "Player.xml: $(cat "$work/windows/Player.xml")"
# One entry a line, the dates and times replaced.
entries() {
    sed -e 's/<br \/>/&\n/g' -e 's/[0-9][0-9]\.[0-9][0-9]\.[0-9]\{4\}/DD.MM.YYYY/g' \
        -e 's/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]/hh:mm:ss/g' "$1"
}
diff <(entries "$work/linux/Log.html") <(entries "$work/windows/Log.html") >"$work/log.diff" ||
    fail "Log.html differs: $(cat "$work/log.diff")"
echo "vastrel.exe: menu ($differing pixels differ from Linux), «Начать», a turn ($differing_turn), exit; Player.xml and Log.html equal"
