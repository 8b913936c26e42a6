#!/usr/bin/env bash
# Plays the real program with the keyboard alone, on its own virtual display: the layout switched
# with Alt+Shift to Russian and back on the menu (Shift let go while Alt is held), the menu's focus
# (Down, then Enter starts), Space closes the welcome hint, a turn undone with Z (the screen is
# again what it was before that turn), played again with Y and undone with Ctrl+Z, level "01" won
# with the solver's line on the arrow keys (a held arrow turns the field once, and the level is won
# with exactly the line's turns), Enter closes the level-complete hint,
# Escape goes back to the menu, and Up (twice) then Enter on "Выход" ends the program. The pointer stays
# in a corner all along. What is on screen is judged by screenshot pixels of the window.
# Usage: KeyboardPlay.sh VASTREL_BINARY RUN_FOLDER SOLVER [SCREENSHOT_FOLDER]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"
e2e_own_display 1024x768x24 -- "$@"

binary=$(realpath "$1")
data=$(realpath "$2")
solver=$(realpath "$3")
screenshots=${4:+$(realpath "$4")}
[ -z "$screenshots" ] || mkdir -p "$screenshots"
folder=$(mktemp -d)
trap 'kill -TERM ${pid:-} 2>/dev/null || true; rm -rf "$folder"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -z "$screenshots" ] || cp "$folder/shot.png" "$screenshots/keyboard-failure.png" 2>/dev/null || true
    exit 1
}

cp -r "$data/." "$folder/"
rm -f "$folder/Log.html" "$folder/Player.xml" "$folder/Settings.ini"
cd "$folder"

E2E_SHOT=$folder/shot.png
keep() { [ -z "$screenshots" ] || cp "$E2E_SHOT" "$screenshots/keyboard-$1.png"; }
key() { xdotool key --window "$window" "$@"; }
# The board with the status line, and the score and move numbers: what a turn changes. The undo
# and redo buttons between them are left out: they grey out and light up with the history.
board_and_numbers() { echo "$(crop 0 40 585 560)$(crop 600 372 200 190)"; }

line=$("$solver" Levels/Levels.xml | awk -F'\t' '$1 == "01" { print $5 }')
[ -n "$line" ] || fail "the solver gives no line for level 01"

E2E_FAILURE_BOX=Initializing
e2e_start 'Vastrel' env SDL_AUDIODRIVER=dummy "$binary" || fail "no window"
e2e_pointer_away
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_for 10 menu_shown || fail "the menu does not show"
start_unlit=$(crop 304 230 192 48)
keep menu

# A Russian player's layout switch, Alt+Shift with Shift pressed and let go first, to Russian and
# back: the game hears Shift let go, or Z below would redo instead of undoing.
setxkbmap -layout us,ru -option grp:alt_shift_toggle
for _ in 1 2; do
    xdotool keydown Shift_L keydown Alt_L keyup Shift_L keyup Alt_L
    sleep 0.2
done
setxkbmap -layout us -option ''

# The menu's focus: Down puts it on "Начать", shown with the hover look; Enter presses it.
key Down
focus_shown() { [ "$(crop 304 230 192 48)" != "$start_unlit" ]; }
wait_for 3 focus_shown || fail "Down shows no focus on the start button"
keep menu-focus
key Return
wait_for 5 wall_dimmed || fail "Enter on the focused start button does not start the game"
sleep 0.7
key space
wait_for 5 wall_lit || fail "Space does not close the welcome hint"
sleep 0.3

moves_changed() { [ "$(crop 680 410 100 60)" != "$moves_before" ]; }
turn() { # ARROW: one turn by the key, and the falls after it
    shot
    moves_before=$(crop 680 410 100 60)
    key "$1"
    wait_for 5 moves_changed || fail "$1 does not turn the field"
    sleep 2.5
}

# A turn the winning line does not make, undone with Z: the screen is again what it was before
# the turn; Y plays it again, Ctrl+Z takes it back once more.
case "${line:0:1}" in
L) other=Right ;;
R) other=Left ;;
esac
shot
screen_before=$(board_and_numbers)
keep before-turn
turn "$other"
shot
screen_after=$(board_and_numbers)
keep after-turn
[ "$screen_after" != "$screen_before" ] || fail "the turn changed nothing on screen"
key z
sleep 0.5
shot
keep undone
[ "$(board_and_numbers)" = "$screen_before" ] || fail "Z does not bring back the screen before the turn"
key y
sleep 0.5
shot
keep redone
[ "$(board_and_numbers)" = "$screen_after" ] || fail "Y does not bring back the screen after the turn"
key ctrl+z
sleep 0.5
shot
[ "$(board_and_numbers)" = "$screen_before" ] || fail "Ctrl+Z does not undo the turn"

# The winning line on the arrow keys; the first key is held past the keyboard's repeat delay and
# still turns the field once.
for ((i = 0; i < ${#line}; i++)); do
    case "${line:i:1}" in
    L) arrow=Left ;;
    R) arrow=Right ;;
    esac
    shot
    moves_before=$(crop 680 410 100 60)
    if [ "$i" -eq 0 ]; then
        xdotool keydown --window "$window" "$arrow"
        sleep 1.2
        xdotool keyup --window "$window" "$arrow"
    else
        key "$arrow"
    fi
    wait_for 5 moves_changed || fail "move $((i + 1)) of $line does not turn the field"
    [ "$i" -ne 0 ] || keep winning-turn
    sleep 2.5
done
wait_for 10 wall_dimmed || fail "no level-complete hint after the line $line"
sleep 0.7
key Return
wait_for 5 wall_lit || fail "Enter does not close the level-complete hint"
sleep 0.5
keep level-two

key Escape
wait_for 5 menu_shown || fail "Escape does not go back to the menu"
# The focus is still on "Начать"; Up goes round to the language control, the last of the ring,
# and once more to "Выход"; Enter presses it.
key Up
sleep 0.3
key Up
sleep 0.3
shot
keep menu-exit-focus
key Return
e2e_wait_exit 20 || fail "Up and Enter on the exit button do not end the program"
[ "$code" = 0 ] || fail "exit code $code"
pid=
grep -q '<LevelIndex value="1" />' Player.xml || fail "Player.xml after level 01 won: $(cat Player.xml)"
echo "keyboard play: ok"
