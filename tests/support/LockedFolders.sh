#!/usr/bin/env bash
# Both games in folders that refuse new files but hold the player's files of earlier runs (an
# archive moved into a system folder after it was played), and the rotation puzzle with a
# Player.xml whose every read fails; refusals that root meets too.
# * Each game keeps the player's files in the player's own folders and starts them from the ones
#   its folder holds: the rotation puzzle the level and hints reached and the lines of its
#   Settings.ini, the physics puzzle the lines of its settings.ini. Once the player's own
#   Player.xml exists, it holds. Nothing in the locked folders changes.
# * A Player.xml that is a link to /proc/self/mem (a regular file to stat, whose reads fail with
#   EIO): the game plays, says so on standard error and in its log, and neither moves the file
#   aside nor saves over it.
# For root the folders are made immutable (chattr +i; the build tree's file system must take the
# flag), for anyone else read-only. They live under WORK_FOLDER, which is unlocked and emptied first
# and at the end: a run stopped before its clean-up leaves nothing the next cannot remove.
# Usage: LockedFolders.sh VASTREL_BINARY RUN_FOLDER GAME_BINARY WORK_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/e2e.sh"
e2e_own_display 1280x1024x24 -- "$@"
vastrel=$(realpath "$1")
run=$(realpath "$2")
game=$(realpath "$3")
work=$4
shots=$(mkdir -p "$5" && realpath "$5")
case=set-up
fail() {
    echo "FAIL ($case): $*" >&2
    [ ! -f "$work/shot.png" ] || cp "$work/shot.png" "$shots/locked-folders-$case-failure.png"
    exit 1
}
cleanup() {
    kill "${pid:-}" 2>/dev/null || true
    e2e_unlock "$work"
    rm -rf "$work"
}
e2e_unlock "$work"
rm -rf "$work"
mkdir -p "$work/home"
work=$(realpath "$work")
trap cleanup EXIT
E2E_SHOT=$work/shot.png
home=$work/home
# start_vastrel FOLDER: the rotation puzzle started in FOLDER, which holds its data, with the
# player's folders under the test's own home; its standard error in the work folder.
start_vastrel() {
    cd "$work"
    e2e_start Vastrel bash -c 'cd "$1" && exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME \
        HOME="$2" SDL_AUDIODRIVER=dummy "$3"' - "$1" "$home" "$vastrel" || fail "no window"
    wait_for 30 menu_shown || fail "the menu does not show"
}
exit_vastrel() {
    click 400 120 # «Выход»
    e2e_wait_exit 30 || fail "the program did not end"
    [ "$code" = 0 ] || fail "exit code $code: $(cat "$work/e2e-stderr.txt")"
    pid=
}
progress=$home/.local/share/vastrel/Player.xml
value() { grep -o "<$1 value=\"[^\"]*\"" "$progress" | cut -d'"' -f2; }

case=vastrel
mkdir "$work/vastrel"
cp -r "$run"/. "$work/vastrel"/
rm -f "$work/vastrel"/{Player.xml,Settings.ini,Log.html}
cat >"$work/vastrel/Player.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<Settings>
    <FirstRun value="false" />
    <LevelIndex value="3" />
    <FirstPlate value="false" />
</Settings>
EOF
printf '# the player'"'"'s own\nlanguage=en\n' >"$work/vastrel/Settings.ini"
e2e_lock "$work/vastrel" || fail "not locked"
before=$(e2e_contents "$work/vastrel")
start_vastrel "$work/vastrel"
click 684 574 # the language control: English, as the folder's settings say; Russian after the press
sleep 0.5
exit_vastrel
[ -f "$progress" ] || fail "no Player.xml in the player's folder: $(ls -AR "$home")"
[ "$(value FirstRun)/$(value LevelIndex)/$(value FirstPlate)/$(value FirstLost)" = false/3/false/true ] ||
    fail "the player's Player.xml does not start from the folder's: $(cat "$progress")"
settings=$home/.config/vastrel/Settings.ini
[ "$(cat "$settings" 2>&1)" = "# the player's own"$'\n'"language=ru" ] ||
    fail "the player's Settings.ini does not start from the folder's: $(cat "$settings" 2>&1)"
[ "$(e2e_contents "$work/vastrel")" = "$before" ] || fail "the program's folder changed"

case=vastrel-own-file-holds
sed -i 's/<LevelIndex value="3"/<LevelIndex value="5"/' "$progress"
start_vastrel "$work/vastrel"
exit_vastrel
[ "$(value LevelIndex)" = 5 ] || fail "the folder's Player.xml replaced the player's: $(cat "$progress")"
echo "vastrel: the player's files start from the locked folder's, and then hold"

case=vastrel-read-error
rm -rf "$home"/.local "$home"/.config
mkdir "$work/mem"
cp -r "$run"/. "$work/mem"/
rm -f "$work/mem"/{Player.xml,Settings.ini,Log.html}
ln -s /proc/self/mem "$work/mem/Player.xml"
start_vastrel "$work/mem"
exit_vastrel
line="Unable to read the player's progress from 'Player.xml': Input/output error; the file is left as it is, and the progress of this run will not be saved!"
grep -qxF "vastrel: $line" "$work/e2e-stderr.txt" || fail "not said on standard error: $(cat "$work/e2e-stderr.txt")"
grep -qF "$line" "$work/mem/Log.html" || fail "not said in the log"
[ "$(readlink "$work/mem/Player.xml")" = /proc/self/mem ] || fail "Player.xml is no longer the link"
[ -z "$(find "$work/mem" -maxdepth 1 -name 'Player.xml?*')" ] || fail "files beside Player.xml: $(ls "$work/mem")"
! grep -q "Unable to save" "$work/mem/Log.html" || fail "a save was tried"
echo "vastrel: a Player.xml that cannot be read stays as it is, and the run saves nothing"

case=game
mkdir "$work/game"
printf '# the player'"'"'s own\nfuture.option=on\n' >"$work/game/settings.ini"
e2e_lock "$work/game" || fail "not locked"
before=$(e2e_contents "$work/game")
cd "$work"
e2e_start "This is a physical puzzle, baby!" bash -c 'cd "$1" && exec env -u XDG_STATE_HOME -u XDG_CONFIG_HOME \
    HOME="$2" SDL_AUDIODRIVER=dummy "$3"' - "$work/game" "$home" "$game" || fail "no window"
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key l # the language, remembered in the settings
sleep 0.5
xdotool key Escape
e2e_wait_exit 15 || fail "still running after Escape"
[ "$code" = 0 ] || fail "exit code $code: $(cat e2e-stderr.txt)"
pid=
settings=$(find "$home/.local/state" -name settings.ini)
[ -n "$settings" ] || fail "no settings.ini in the player's folder: $(ls -AR "$home")"
head -2 "$settings" | grep -qxF "# the player's own" || fail "the settings do not start from the folder's: $(cat "$settings")"
grep -qx 'future.option=on' "$settings" || fail "the folder's setting is lost: $(cat "$settings")"
grep -qx 'language=..' "$settings" || fail "no language: $(cat "$settings")"
[ "$(e2e_contents "$work/game")" = "$before" ] || fail "the program's folder changed"
echo "game: the player's settings start from the locked folder's"
