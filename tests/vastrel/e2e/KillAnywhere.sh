#!/usr/bin/env bash
# Ends the real program at many moments of one play, the way players and systems end it, and
# checks what the player file holds each time. The play: the menu, the welcome hint (on a first
# run), level "01" won with the solver's line, the score counting up, the level-complete panel
# closed, level "02" and its first turn. Each moment is a phase of that play, found on screen,
# and a delay after it; at that moment the program is frozen (SIGSTOP), its window's last frame
# taken, and then it is killed (SIGKILL); a few moments instead close the window normally, or
# press R or Escape first. After each, whatever the moment:
#   * Player.xml is one of the files the game writes along the play, byte for byte (so whole and
#     well-formed), or absent only before the welcome hint has shown;
#   * once the screen has announced the win (the status line turned yellow, or level "02" on the
#     board), the file names level "02".
# Usage: KillAnywhere.sh VASTREL_BINARY RUN_FOLDER SOLVER CLOSE_WINDOW_TOOL [SCREENSHOT_FOLDER]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"
e2e_own_display 1024x768x24 -- "$@"

binary=$(realpath "$1")
data=$(realpath "$2")
solver=$(realpath "$3")
close_tool=$(realpath "$4")
screenshots=${5:+$(realpath "$5")}
[ -z "$screenshots" ] || mkdir -p "$screenshots"
folder=$(mktemp -d)
trap 'kill -KILL ${pid:-} 2>/dev/null || true; rm -rf "$folder"' EXIT
E2E_SHOT=$folder/shot.png
fail() {
    echo "FAIL: $*" >&2
    [ -z "$screenshots" ] || cp "$E2E_SHOT" "$screenshots/kill-anywhere-failure.png" 2>/dev/null || true
    exit 1
}

cp -r "$data/." "$folder/"
rm -f "$folder/Log.html" "$folder/Player.xml" "$folder/Settings.ini"
cd "$folder"

line_of() { "$solver" Levels/Levels.xml | awk -F'\t' -v id="$1" '$1 == id { print $5 }'; }
line_one=$(line_of 01)
line_two=$(line_of 02)
[ -n "$line_one" ] && [ -n "$line_two" ] || fail "the solver gives no line for levels 01 and 02"

player_file() { # LEVEL_INDEX: the file after the welcome hint, at that level
    printf '%s\n' '<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>' '<Settings>' \
        '    <FirstRun value="false" />' "    <LevelIndex value=\"$1\" />" '    <FirstLost value="true" />' \
        '    <FirstMinusScore value="true" />' '    <FirstMouse value="true" />' '    <FirstPlate value="true" />' \
        '</Settings>'
}
seen=$(player_file 0)
won=$(player_file 1)

# What the screen shows, in the last screenshot (points in the game's units, y upwards).
# The status line in the done colour, bright or darkened under a panel: yellow, not grey or white.
status_yellow() {
    [ "$(convert "$E2E_SHOT" -crop 300x30+0+5 -fx '(r-b > 0.2 && g-b > 0.15) ? 1 : 0' -format '%[fx:maxima]' info:)" = 1 ]
}
# Level "02" on the board: its yellow cell at the top right, where level "01" has an open cell.
level_two() { [ "$(channel 440 460 r)" -gt 200 ] && [ "$(channel 440 460 b)" -lt 100 ]; }
# The stone of level "01" in the last cells of its fall down the left column, on its way to the
# yellow cell: the last moment to show before the win is decided.
stone_low() {
    [ "$(convert "$E2E_SHOT" -crop 40x120+60+380 -fx '(r-g > 0.5 && b-g > 0.2) ? 1 : 0' -format '%[fx:maxima]' info:)" = 1 ]
}
announced() { status_yellow || level_two; }
stone_low_or_won() { stone_low || status_yellow; }
arrow() { case "$1" in L) click 622 282 ;; R) click 712 282 ;; esac; }

# The moment of the current run: its phase, the delay after the phase began, and what is done then.
phase= delay= action=
at() { # PHASE: the play has reached this phase; acts when it is the run's
    [ "$1" = "$phase" ] || return 0
    sleep "$delay"
    case "$action" in
    kill)
        kill -STOP "$pid"
        shot
        kill -KILL "$pid"
        ;;
    close)
        shot
        "$close_tool" "$window"
        e2e_wait_exit 20 || fail "$phase +$delay: the window was closed but the program did not end"
        [ "$code" = 0 ] || fail "$phase +$delay: closing the window ended the program with code $code"
        ;;
    R | Escape)
        shot
        announced && was_announced=yes
        xdotool key --window "$window" "$action"
        sleep 0.4
        kill -STOP "$pid"
        shot
        kill -KILL "$pid"
        ;;
    esac
    wait "$pid" 2>/dev/null || true
    pid=
    ended=yes
}

# Plays from the start until the run's moment has come.
play() {
    ended= was_announced= first_run= decided_after=
    [ -e Player.xml ] || first_run=yes
    e2e_start 'Vastrel' env SDL_AUDIODRIVER=dummy "$binary" || fail "no window"
    wait_for 10 menu_shown || fail "the menu does not show"
    click 400 240 # "Начать"
    at start
    [ -z "$ended" ] || return 0
    if [ -n "$first_run" ]; then
        wait_for 5 wall_dimmed || fail "no welcome hint"
        at welcome
        [ -z "$ended" ] || return 0
        sleep 0.7
        click 400 300
    fi
    wait_for 5 wall_lit || fail "the board does not show"
    for ((i = 0; i < ${#line_one}; i++)); do
        arrow "${line_one:i:1}"
        [ $((i + 1)) -lt ${#line_one} ] && { sleep 2; continue; }
        turned=$(date +%s.%N)
        at turn
        [ -z "$ended" ] || return 0
    done
    # A slow screenshot may miss the stone's last cells: the win on screen then begins the phase.
    wait_for 10 stone_low_or_won || fail "the stone does not fall towards the yellow cell"
    landed=$(date +%s.%N)
    at landing
    [ -z "$ended" ] || return 0
    wait_for 10 status_yellow || fail "the line $line_one does not win level 01"
    decided_after=$(awk -v now="$(date +%s.%N)" -v turned="$turned" -v landed="$landed" \
        'BEGIN { printf "%.2f s after the last turn, %.2f s", now - turned, now - landed }')
    at count
    [ -z "$ended" ] || return 0
    wait_for 10 wall_dimmed || fail "no level-complete panel"
    at panel
    [ -z "$ended" ] || return 0
    sleep 0.7
    click 400 300
    at next
    [ -z "$ended" ] || return 0
    wait_for 10 level_two || fail "level 02 does not follow"
    at level-two
    [ -z "$ended" ] || return 0
    arrow "${line_two:0:1}"
    at turn-two
    [ -n "$ended" ] || fail "the play reached no moment $phase +$delay"
}

# Each moment: PHASE DELAY [ACTION] (kill by default). A phase begins with the click that starts
# it or when the screen first shows it.
moments=(
    "start 0" "start 0.15" "start 0.4"
    "welcome 0" "welcome 0.3"
    "turn 0" "turn 0.2" "turn 0.4" "turn 0.6" "turn 0.8" "turn 1.0" "turn 1.3"
    "landing 0" "landing 0.05" "landing 0.1" "landing 0.15" "landing 0.2" "landing 0.25" "landing 0.3"
    "landing 0.4" "landing 0.5" "landing 0.6" "landing 0.8" "landing 1.2"
    "count 0" "count 0.05" "count 0.1" "count 0.3" "count 0.6" "count 1.0" "count 1.6"
    "panel 0" "panel 0.3" "panel 0.6"
    "next 0" "next 0.05" "next 0.1" "next 0.3" "next 0.6"
    "level-two 0"
    "turn-two 0.3" "turn-two 1.0" "turn-two 1.5"
    "count 0.3 close" "panel 0.3 close" "turn 1.0 close" "count 0.2 R" "count 0.2 Escape"
)
kills=0 wins_seen=0
for moment in "${moments[@]}"; do
    read -r phase delay action <<<"$moment"
    action=${action:-kill}
    rm -f Player.xml
    case "$phase" in start | welcome) ;; *) printf '%s\n' "$seen" >Player.xml ;; esac
    play
    name="$phase +$delay ($action)"
    shown=
    [ -n "$was_announced" ] && shown=yes
    announced && shown=yes
    case "$phase" in count | panel | next | level-two | turn-two) shown=yes ;; esac
    if [ ! -e Player.xml ]; then
        case "$phase" in start) ;; *) fail "$name: no Player.xml" ;; esac
    else
        saved=$(cat Player.xml)
        [ "$saved" = "$seen" ] || [ "$saved" = "$won" ] || fail "$name: Player.xml is none of the game's: $saved"
        [ -z "$shown" ] || [ "$saved" = "$won" ] || fail "$name: the win was on screen but Player.xml holds level 01"
        [ "$saved" = "$won" ] && wins_seen=$((wins_seen + 1))
    fi
    [ "$action" = kill ] && kills=$((kills + 1))
    echo "$name: ${decided_after:+the win shown ${decided_after} after the stone was seen low, }${shown:+win announced, }Player.xml $([ -e Player.xml ] && grep -o 'LevelIndex value="[0-9]"' Player.xml || echo absent)"
done
leftovers=$(find . -maxdepth 1 -name 'Player.xml.*' | wc -l)
echo "kill-anywhere: ok, $kills kills and $((${#moments[@]} - kills)) other ends; $wins_seen ended with the win on disk; $leftovers temporary files left by kills during a save"
