#!/usr/bin/env bash
# The levels screen, the records and the hint in the real program, on its own virtual display.
# First run, from a saved level 4 with every tutorial hint seen: the menu's focus moves to
# «Уровни» and Enter opens the levels screen, its focus lit on level 4 and level 5 shown locked;
# Left twice and Enter start level 2, which is won with the solver's line on the arrow keys; its
# record (best score, fewest turns, par matched, no hint) is in Records.xml from the win on, and
# Player.xml still names level 4; Enter closes the result, Escape goes back to the menu, which
# still names level 4. The levels screen shows level 2's record. Second run, at level 1: H lights
# one round arrow, the key of that arrow wins the level, and the record says a hint was used and
# par is not matched; the next level, a stone shut in a box, has no win left: H opens a panel that
# says so. What is on screen is judged by screenshot pixels of the window.
# Usage: LevelsAndHint.sh VASTREL_BINARY RUN_FOLDER SOLVER [SCREENSHOT_FOLDER]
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
    [ -z "$screenshots" ] || cp "$folder/shot.png" "$screenshots/levels-failure.png" 2>/dev/null || true
    exit 1
}

cp -r "$data/." "$folder/"
rm -f "$folder/Log.html" "$folder/Player.xml" "$folder/Records.xml" "$folder/Settings.ini"
cd "$folder"
[ -f Levels/Par.xml ] || fail "the build wrote no Levels/Par.xml"

E2E_SHOT=$folder/shot.png
keep() { [ -z "$screenshots" ] || cp "$E2E_SHOT" "$screenshots/levels-$1.png"; }
key() { xdotool key --window "$window" "$@"; }
player() { # LEVEL_INDEX: every tutorial hint seen
    cat >Player.xml <<EOF
<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<Settings>
    <FirstRun value="false" />
    <LevelIndex value="$1" />
    <FirstLost value="false" />
    <FirstMinusScore value="false" />
    <FirstMouse value="false" />
    <FirstPlate value="false" />
</Settings>
EOF
}
saved_level() { sed -n 's/.*<LevelIndex value="\([0-9]*\)".*/\1/p' Player.xml; }
E2E_FAILURE_BOX=Initializing
start_game() {
    e2e_start 'Vastrel' env SDL_AUDIODRIVER=dummy "$binary" || fail "no window"
    e2e_pointer_away
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    wait_for 10 menu_shown || fail "the menu does not show"
}
end_game() {
    kill -TERM "$pid"
    e2e_wait_exit 20 || fail "the program did not end"
    pid=
}
# A point inside a level's tile, clear of its texts and its par mark: the top row holds levels 1
# to 5 from x = 26, 140 wide with 12 between; the bottom row lies 182 lower.
tile_x() { echo $((26 + ($1 % 5) * 152 + 132)); }
tile_y() { echo $((320 - ($1 / 5) * 182 + 100)); }
tile_focused() { [ "$(channel "$(tile_x "$1")" "$(tile_y "$1")" r)" -gt 120 ] && [ "$(channel "$(tile_x "$1")" "$(tile_y "$1")" b)" -lt 90 ]; }
tile_open() { [ "$(channel "$(tile_x "$1")" "$(tile_y "$1")" b)" -gt 80 ]; }
tile_locked() { [ "$(channel "$(tile_x "$1")" "$(tile_y "$1")" b)" -lt 70 ] && ! tile_focused "$1"; }
levels_shown() { wall_gone && tile_focused 3 && tile_locked 4; }
moves_changed() { [ "$(crop 680 410 100 60)" != "$moves_before" ]; }
play() { # LINE: the turns on the arrow keys, each once the board has settled
    local i arrow
    for ((i = 0; i < ${#1}; i++)); do
        case "${1:i:1}" in
        L) arrow=Left ;;
        R) arrow=Right ;;
        esac
        shot
        moves_before=$(crop 680 410 100 60)
        key "$arrow"
        wait_for 5 moves_changed || fail "turn $((i + 1)) of $1 does not turn the field"
        sleep 1 # the quarter turn
        board_before=
        wait_for 20 board_still || fail "the board does not come to rest after turn $((i + 1)) of $1"
    done
}
# The board unchanged since the last screenshot: nothing turns or falls (a press meanwhile is lost).
board_still() {
    local now
    now=$(crop 20 40 480 480)
    [ "$now" = "$board_before" ] && return 0
    board_before=$now
    return 1
}

line_two=$("$solver" Levels/Levels.xml | awk -F'\t' '$1 == "02" { print $5 }')
par_two=$(sed -n 's/.*id="02" turns="\([0-9]*\)".*/\1/p' Levels/Par.xml)
[ -n "$line_two" ] && [ "${#line_two}" = "$par_two" ] || fail "level 02's line '$line_two' and par '$par_two' disagree"

# First run: level 4 saved; the levels screen by keyboard, level 2 started and won from it.
player 3
start_game
level_four_line=$(crop 360 300 100 24)
key Down
sleep 0.3
key Down
sleep 0.3
key Return
wait_for 5 levels_shown || fail "Down, Down and Enter on the menu do not show the levels screen on level 4"
tile_open 0 && tile_open 2 || fail "levels 1 to 3 are not shown open"
keep screen
key Left
sleep 0.3
key Left
on_level_two() { tile_focused 1 && ! tile_focused 3; }
wait_for 3 on_level_two || fail "Left twice does not move the focus to level 2"
key Return
wait_for 5 wall_lit || fail "Enter on level 2 does not start it"
sleep 0.5
play "$line_two"
wait_for 10 wall_dimmed || fail "no level-complete panel after the line $line_two"
grep -q '<Level id="02" score="[0-9]*" turns="'"$par_two"'" par="true" hints="0" />' Records.xml ||
    fail "Records.xml after level 2 won in par: $(cat Records.xml 2>&1)"
[ "$(saved_level)" = 3 ] || fail "winning level 2 moved the progress: $(cat Player.xml)"
sleep 0.7
key Return
wait_for 5 wall_lit || fail "Enter does not close the level-complete panel"
sleep 0.3
key Escape
wait_for 5 menu_shown || fail "Escape does not go back to the menu"
[ "$(crop 360 300 100 24)" = "$level_four_line" ] || fail "the menu no longer names level 4"
key Return # the focus is still on «Уровни»
wait_for 5 levels_shown || fail "the levels screen does not open again on level 4"
sleep 0.3
shot
keep record
key Escape
wait_for 5 menu_shown || fail "Escape on the levels screen does not go back to the menu"
end_game
[ "$(saved_level)" = 3 ] || fail "Player.xml after the run: $(cat Player.xml)"

# Second run: level 1, whose hint names the turn that wins it; then a level with no win left.
player 0
cat >Records.xml <<'EOF'
<Records><Furthest value="0"/></Records>
EOF
# Level "02" replaced by a stone shut in a box inside the walls: it can never leave.
python3 - <<'EOF'
import re
path = "Levels/Levels.xml"
text = open(path, encoding="utf-8").read()
box = ["000000000000", "0..........0", "0..........0", "0...0000...0", "0...0S.0...0", "0...0..0...0",
       "0...0000...0", "0..........0", "0..........0", "0..........0", "0.........*0", "000000000000"]
level = '<Level id="02" name="Вдвоём">' + "".join('<Line v="%s"/>' % row for row in box) + "</Level>"
text = re.sub(r'<Level id="02".*?</Level>', level, text, flags=re.S)
open(path, "w", encoding="utf-8").write(text)
EOF
start_game
key Return # «Начать», the first of the menu's focus
wait_for 5 wall_lit || fail "Enter on the menu does not start level 1"
sleep 0.5
shot
left_unlit=$(crop 590 250 64 64)
right_unlit=$(crop 680 250 64 64)
arrow_lit() { [ "$(crop 590 250 64 64)" != "$left_unlit" ] || [ "$(crop 680 250 64 64)" != "$right_unlit" ]; }
key h
wait_for 5 arrow_lit || fail "H lights no round arrow"
keep hint
if [ "$(crop 590 250 64 64)" != "$left_unlit" ]; then named=L; else named=R; fi
[ "$(crop 590 250 64 64)" = "$left_unlit" ] || [ "$(crop 680 250 64 64)" = "$right_unlit" ] || fail "H lights both arrows"
play "$named"
wait_for 10 wall_dimmed || fail "the turn the hint named ($named) does not win level 1"
grep -q '<Level id="01" score="[0-9]*" turns="1" par="false" hints="1" />' Records.xml ||
    fail "Records.xml after level 1 won with a hint: $(cat Records.xml)"
sleep 0.7
key Return
wait_for 5 wall_lit || fail "Enter does not close the level-complete panel"
sleep 1
key h
wait_for 5 wall_dimmed || fail "H on a board with no win left opens no panel"
sleep 0.7
keep no-win
key Return
wait_for 5 wall_lit || fail "Enter does not close the panel"
end_game
echo "levels and hint: ok"
