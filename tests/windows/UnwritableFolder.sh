#!/usr/bin/env bash
# Both Windows games unpacked into folders they cannot write (a zip under "Program Files", a
# read-only share) and played under Wine: each keeps the player's files in the user's own folder
# under %APPDATA% (vastrel\: Player.xml, Log.html, Settings.ini; physical-puzzle\: log.txt,
# settings.ini), says where once on standard error and in its log, shows no box, plays on and
# ends with exit code 0; nothing in the program's folder changes. The player's files that the
# folders hold from earlier runs (Player.xml and Settings.ini, settings.ini) are where the
# player's own start. The games are started as a double-click does, from their own folder.
#
# Wine running as root writes anywhere a permission would refuse, so for root the folders are
# made immutable (chattr +i, which root meets too), for anyone else read-only; a folder that cannot
# be locked fails the test.
# The locked folders are kept under WORK_FOLDER, which is unlocked and emptied first: a run
# stopped before its own clean-up leaves nothing that cannot be removed by the next.
# Usage: UnwritableFolder.sh WINE_SH VASTREL_FOLDER GAME_FOLDER WORK_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
wine=$(realpath "$1")
vastrel=$(realpath "$2")
game=$(realpath "$3")
work=$4
shots=$(mkdir -p "$5" && realpath "$5")
system=set-up
fail() {
    echo "FAIL ($system): $*" >&2
    [ ! -f "$work/shot.png" ] || cp "$work/shot.png" "$shots/unwritable-$system-failure.png"
    exit 1
}
e2e_unlock "$work"
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
[ -n "${WINEPREFIX:-}" ] || fail "WINEPREFIX is not set (run under tools/windows/WinePrefix.sh)"
# The user's folder for programs' own files, as Wine makes it for the user running it.
roaming=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming
[ -d "$roaming" ] || fail "no $roaming in the Wine prefix"
cleanup() {
    kill ${pid:-} 2>/dev/null || true
    e2e_unlock "$work"
    rm -rf "$work" "$roaming/vastrel" "$roaming/physical-puzzle"
}
trap cleanup EXIT
rm -rf "$roaming/vastrel" "$roaming/physical-puzzle"
E2E_SHOT=$work/shot.png
# Wine's first start in a new prefix is slow.
E2E_WINDOW_SECONDS=60
E2E_FAILURE_BOX=Initializing

# The note on standard error and in the log, once each: "... cannot be written: ... kept in ...".
said_once() {
    local file=$1 pattern=$2
    [ "$(grep -oF "$pattern" "$file" | wc -l)" = 1 ] || fail "not said once in $(basename "$file"): $(cat "$file")"
}
# No start-up box: the game's window is the only one of the program.
no_box() { [ -z "$(e2e_find_window Initializing)" ] || fail "a message box showed"; }
windows_path() { sed 's/\//\\/g' <<<"C:/users/$(id -un)/AppData/Roaming/$1"; }

system=vastrel
cp -r "$vastrel" "$work/vastrel"
mkdir "$work/elsewhere"
# Progress and settings of earlier runs, from before the folder was locked.
printf '<?xml version="1.0" ?>\r\n<Settings>\r\n<FirstPlate value="false" />\r\n</Settings>\r\n' \
    >"$work/vastrel/Player.xml"
printf '# the player'"'"'s own\nlanguage=en\n' >"$work/vastrel/Settings.ini"
e2e_lock "$work/vastrel" || fail "not locked"
before=$(e2e_contents "$work/vastrel")
cd "$work/elsewhere"
e2e_start Vastrel "$wine" "$work/vastrel/vastrel.exe" || fail "no window"
wait_for 30 menu_shown || fail "the menu does not show"
no_box
click 684 574 # the language control: English under Wine, Russian after the press
sleep 0.5
click 400 240 # start: the first level with its welcome hint
wait_for 10 wall_dimmed || fail "no welcome hint over the first level"
sleep 0.7
click 400 300 # the hint seen
wait_for 10 wall_lit || fail "the welcome hint does not close"
click 712 82 # back
wait_for 10 menu_shown || fail "back does not show the menu"
click 400 120 # exit
e2e_wait_exit 30 || fail "the program did not end"
[ "$code" = 0 ] || fail "exit code $code"
pid=
folder=$roaming/vastrel
grep -q '<FirstRun value="false" />' "$folder/Player.xml" ||
    fail "no Player.xml with the hint seen in $folder: $(ls -A "$folder" 2>&1)"
grep -q '<FirstPlate value="false" />' "$folder/Player.xml" ||
    fail "Player.xml does not start from the folder's: $(cat "$folder/Player.xml")"
[ "$(cat "$folder/Settings.ini" 2>&1)" = "# the player's own"$'\n'"language=ru" ] ||
    fail "Settings.ini does not start from the folder's, with the language: $(cat "$folder/Settings.ini" 2>&1)"
grep -q "Application shutdown!" "$folder/Log.html" || fail "no complete Log.html in $folder"
progress=$(windows_path vastrel/Player.xml)
note="cannot be written: the player's progress is kept in \"$progress\" and the log in"
said_once e2e-stderr.txt "$note"
said_once "$folder/Log.html" "$note"
[ "$(e2e_contents "$work/vastrel")" = "$before" ] || fail "the program's folder changed"
[ "$(ls -A)" = e2e-stderr.txt ] || fail "files written in the working folder: $(ls -A)"

system=game
cp -r "$game" "$work/game"
printf '# the player'"'"'s own\nfuture.option=on\n' >"$work/game/settings.ini"
e2e_lock "$work/game" || fail "not locked"
before=$(e2e_contents "$work/game")
cd "$work"
# Started in its own folder, whose standard error file cannot be there.
e2e_start "This is a physical puzzle, baby!" bash -c 'cd "$1" && exec "$2" game.exe' - "$work/game" "$wine" ||
    fail "no window"
sleep 1.5
no_box
import -window "$window" "$shots/unwritable-game.png"
green=$(convert "$shots/unwritable-game.png" -fill black +opaque 'rgb(128,230,128)' -fill white \
    -opaque 'rgb(128,230,128)' -format '%[fx:int(mean*w*h+.5)]' info:)
[ "$green" -gt 1000 ] || fail "no room drawn ($green wall pixels)"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key l # the language, remembered in the settings
sleep 0.5
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
e2e_wait_exit 30 || fail "still running after Escape"
[ "$code" = 0 ] || fail "exit code $code"
pid=
folder=$roaming/physical-puzzle
grep -q "engine shutdown" "$folder/log.txt" || fail "no complete log.txt in $folder: $(ls -A "$folder" 2>&1)"
grep -q '^language=' "$folder/settings.ini" || fail "no language in $folder/settings.ini: $(cat "$folder/settings.ini" 2>&1)"
grep -qx 'future.option=on' "$folder/settings.ini" ||
    fail "settings.ini does not start from the folder's: $(cat "$folder/settings.ini")"
log=$(windows_path physical-puzzle/log.txt)
note="cannot be written: the log is kept in \"$log\""
said_once e2e-stderr.txt "$note"
said_once "$folder/log.txt" "$note"
[ "$(e2e_contents "$work/game")" = "$before" ] || fail "the program's folder changed"
echo "unwritable folders: both games keep the player's files in $roaming, say so once and play"
