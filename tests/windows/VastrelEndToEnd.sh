#!/usr/bin/env bash
# The Windows rotation puzzle under Wine, from its laid-out folder, played side by side with the
# Linux build on the same display: the window and the menu (the two screenshots compared), a press
# on «Начать» opens the first level with its welcome hint, one quarter turn counter-clockwise with
# the on-screen button (the stone falls to the bottom-right corner; the level goes on), back to the
# menu and «Выход». The two builds draw the same pixels, but for rounding: the menu with the
# address in its bottom-right corner masked (its colour changes with the time), and the board
# after the turn. Both programs end with exit code 0 and leave Player.xml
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
# The stone's magenta at the centre of the cell around the point, in the last screenshot.
stone_at() { [ "$(channel "$1" "$2" r)" -gt 200 ] && [ "$(channel "$1" "$2" g)" -lt 40 ] && [ "$(channel "$1" "$2" b)" -gt 90 ]; }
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
    # The stone left its cell in the bottom-left corner for the one in the bottom-right corner.
    stone_at 440 100 || fail "no stone in the bottom-right corner after the turn"
    ! stone_at 80 100 || fail "the stone is still in its first cell after the turn"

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
# Wine gives the program an English user interface, the Linux run has no language set: the
# comparison is of the Russian screens.
play windows "$work/windows" "$wine" vastrel.exe --lang ru

# The menu without the address: the box from (560, 550) to the bottom-right corner painted black.
for system in linux windows; do
    convert "$shots/vastrel-$system-menu.png" -fill black -draw "rectangle 560,550 799,599" "$work/$system-menu.png"
done
system=both
# Beyond rounding (2 % of a channel), not one pixel may differ.
differing=$(compare -metric AE -fuzz 2% "$work/linux-menu.png" "$work/windows-menu.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "$differing of 480000 menu pixels differ between the two builds"
differing_turn=$(compare -metric AE -fuzz 2% "$shots/vastrel-linux-turn.png" "$shots/vastrel-windows-turn.png" null: 2>&1) || true
[ "$differing_turn" = 0 ] || fail "$differing_turn of 480000 pixels differ after the turn"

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
