#!/usr/bin/env bash
# The physics puzzle of a Windows user named «Иван», unpacked into a folder it cannot write (a zip
# under "Program Files"): its log and settings go to %APPDATA%\physical-puzzle\, that is
# C:\users\Иван\AppData\Roaming\physical-puzzle\, and the settings are saved there and read back
# by the next start. The language is the setting: L switches it and the game saves it at exit;
# the second start switches from the saved one, so the file names the other language only when it
# was read back (a start that read nothing switches from the user's language, as the first did).
#
# The user's name is Wine's, taken from USER when it makes a prefix: the test makes a prefix of
# its own for «Иван». The locked folder is kept under WORK_FOLDER, unlocked and emptied first.
# Usage: CyrillicUserFolder.sh WINE_SH GAME_FOLDER WORK_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
wine=$(realpath "$1")
game=$(realpath "$2")
work=$3
shots=$(mkdir -p "$4" && realpath "$4")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
e2e_unlock "$work"
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
export WINEPREFIX=$work/prefix USER=Иван LOGNAME=Иван WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
cleanup() {
    kill ${pid:-} 2>/dev/null || true
    /usr/lib/wine/wineserver64 -k 2>/dev/null || true
    /usr/lib/wine/wineserver64 -w 2>/dev/null || true
    e2e_unlock "$work"
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$WINEPREFIX"
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || fail "wineboot could not make a prefix for «Иван»"
/usr/lib/wine/wineserver64 -w 2>/dev/null || true
folder=$WINEPREFIX/drive_c/users/Иван/AppData/Roaming/physical-puzzle
[ -d "$WINEPREFIX/drive_c/users/Иван/AppData/Roaming" ] ||
    fail "Wine made no user folder «Иван»: $(ls "$WINEPREFIX/drive_c/users")"

cp -r "$game" "$work/game"
e2e_lock "$work/game" || fail "not locked"
before=$(e2e_contents "$work/game")
# Wine's first start in a new prefix is slow.
E2E_WINDOW_SECONDS=60
E2E_FAILURE_BOX=Initializing

# Starts the game in its own folder, presses L, and quits with Escape; sets saved to the language
# in the settings file then.
switch_language() {
    cd "$work"
    e2e_start "This is a physical puzzle, baby!" bash -c 'cd "$1" && exec "$2" game.exe' - "$work/game" "$wine" ||
        fail "no window"
    sleep 1.5
    [ -z "$(e2e_find_window Initializing)" ] || fail "a message box showed"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key l
    sleep 0.5
    import -window "$window" "$shots/cyrillic-user-game.png"
    xdotool keydown Escape
    sleep 0.3
    xdotool keyup Escape
    e2e_wait_exit 30 || fail "still running after Escape"
    [ "$code" = 0 ] || fail "exit code $code: $(cat e2e-stderr.txt)"
    pid=
    grep -q "engine shutdown" "$folder/log.txt" || fail "no complete log.txt in $folder: $(ls -A "$folder" 2>&1)"
    grep -qF 'the log is kept in "C:\users\Иван\AppData\Roaming\physical-puzzle\log.txt"' e2e-stderr.txt ||
        fail "the note names no such log: $(cat e2e-stderr.txt)"
    ! grep -q "settings" e2e-stderr.txt || fail "a problem with the settings: $(cat e2e-stderr.txt)"
    saved=$(sed -n 's/^language=//p' "$folder/settings.ini" 2>/dev/null)
}

switch_language
first=$saved
[ -n "$first" ] || fail "no language saved in $folder: $(ls -A "$folder" 2>&1)"
switch_language
second=$saved
[ -n "$second" ] && [ "$second" != "$first" ] ||
    fail "the saved language ($first) was not read back: the second start saved \"$second\""
[ "$(ls -A "$folder" | sort | tr '\n' ' ')" = "log.txt settings.ini " ] ||
    fail "other files left in $folder: $(ls -A "$folder")"
[ "$(e2e_contents "$work/game")" = "$before" ] || fail "the program's folder changed"
echo "a user named «Иван»: the physics puzzle saves its settings in his %APPDATA% and reads them back ($first, then $second)"
