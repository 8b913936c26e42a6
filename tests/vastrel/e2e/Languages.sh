#!/usr/bin/env bash
# The rotation puzzle in English beside Russian, on its own virtual display: a player whose system
# speaks English (LANG=en_US.UTF-8) and one whose system names no language (LANG=C.UTF-8) each
# see the menu, the welcome hint, level "01" with its status line, and its result panel after the
# solver's winning line. The screens must differ in their texts alone: the title, the board and
# the buttons without labels are the same pixels; the labelled buttons, the status line and the
# panels differ. Then the menu's language control switches the English menu to Russian at once,
# the choice survives a restart, and --lang overrides it. Last, a folder without the English
# labelled buttons shows the Russian ones, which still work.
# Usage: Languages.sh VASTREL_BINARY RUN_FOLDER SOLVER [SCREENSHOT_FOLDER]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"
e2e_own_display 1024x768x24 -- "$@"

binary=$(realpath "$1")
data=$(realpath "$2")
solver=$(realpath "$3")
screenshots=${4:+$(realpath "$4")}
[ -z "$screenshots" ] || mkdir -p "$screenshots"
top=$(mktemp -d)
trap 'kill -TERM ${pid:-} 2>/dev/null || true; rm -rf "$top"' EXIT
E2E_SHOT=$top/shot.png
fail() {
    echo "FAIL: $*" >&2
    [ -z "$screenshots" ] || cp "$E2E_SHOT" "$screenshots/languages-failure.png" 2>/dev/null || true
    exit 1
}
keep() { [ -z "$screenshots" ] || cp "$E2E_SHOT" "$screenshots/$1.png"; }

line=$("$solver" "$data/Levels/Levels.xml" | awk -F'\t' '$1 == "01" { print $5 }')
[ -n "$line" ] || fail "the solver gives no line for level 01"

E2E_FAILURE_BOX=Initializing
# start_game LANG [ARGS...]: the program in the current folder, the user's language LANG alone.
start_game() {
    local lang=$1
    shift
    e2e_start 'Vastrel' env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$lang" SDL_AUDIODRIVER=dummy \
        "$binary" "$@" || fail "no window"
    wait_for 10 menu_shown || fail "the menu does not show"
    e2e_pointer_away
    shot
}
end_game() {
    click 400 120
    e2e_wait_exit 20 || fail "the program did not end"
    [ "$code" = 0 ] || fail "exit code $code"
    pid=
}
close_hint() {
    click 400 300
    wait_for 5 wall_lit || return 1
    sleep 0.3
}
# Digests of the parts of a screen, in the game's units.
menu_labels() { echo "$(crop 304 80 192 198)"; }
menu_title() { crop 180 350 440 130; }
language_control() { crop 624 556 120 36; }
board() { crop 20 40 480 480; }
status_line() { crop 20 530 560 40; }
round_buttons() { echo "$(crop 590 250 154 64)$(crop 590 50 154 64)"; }

# play NAME LANG: a first run in a folder of its own, up to the result panel and back to the menu.
play() {
    local name=$1 lang=$2
    mkdir -p "$top/$name"
    cp -r "$data/." "$top/$name/"
    rm -f "$top/$name/Log.html" "$top/$name/Player.xml" "$top/$name/Settings.ini"
    cd "$top/$name"
    start_game "$lang"
    keep "$name-menu"
    eval "${name}_labels=$(menu_labels) ${name}_title=$(menu_title) ${name}_control=$(language_control)"
    click 400 240
    wait_for 5 wall_dimmed || fail "$name: no welcome hint after start"
    sleep 0.7
    keep "$name-welcome-hint"
    close_hint || fail "$name: the welcome hint does not close"
    e2e_pointer_away
    shot
    keep "$name-level"
    eval "${name}_board=$(board) ${name}_status=$(status_line) ${name}_round=$(round_buttons)"
    local i
    for ((i = 0; i < ${#line}; i++)); do
        case "${line:i:1}" in
        L) click 622 282 ;;
        R) click 712 282 ;;
        esac
        sleep 2.5
        # The first press on the board never comes: the buttons turn it, no mouse hint opens.
    done
    wait_for 10 wall_dimmed || fail "$name: no result panel after the line $line"
    sleep 0.7
    keep "$name-result"
    close_hint || fail "$name: the result panel does not close"
    click 712 82
    wait_for 5 menu_shown || fail "$name: back does not show the menu"
    e2e_pointer_away
    shot
}

play russian C.UTF-8
end_game
play english en_US.UTF-8

# Only the texts differ.
[ "$russian_title" = "$english_title" ] || fail "the menu's title differs between the languages"
[ "$russian_board" = "$english_board" ] || fail "the board of level 01 differs between the languages"
[ "$russian_round" = "$english_round" ] || fail "the round buttons differ between the languages"
[ "$russian_labels" != "$english_labels" ] || fail "the English menu's buttons carry the Russian labels"
[ "$russian_control" != "$english_control" ] || fail "the language control does not name English"
[ "$russian_status" != "$english_status" ] || fail "the English status line is the Russian one"

# The language control switches the menu at once: Russian labels, the control naming Russian.
click 684 574
sleep 0.3
e2e_pointer_away
shot
keep english-menu-switched
[ "$(menu_labels)" = "$russian_labels" ] || fail "the language control does not switch the menu to Russian"
[ "$(language_control)" = "$russian_control" ] || fail "the language control does not name Russian"
end_game
grep -qx 'language=ru' Settings.ini || fail "the choice is not in Settings.ini: $(cat Settings.ini 2>&1)"

# The choice survives a restart whatever the system says; --lang overrides it.
start_game en_US.UTF-8
[ "$(menu_labels)" = "$russian_labels" ] || fail "the remembered Russian is not spoken after a restart"
end_game
start_game C --lang en
[ "$(menu_labels)" = "$english_labels" ] || fail "--lang en does not speak English"
end_game
grep -qx 'language=ru' Settings.ini || fail "--lang changed the remembered choice"

# Without the other languages' labelled buttons (their catalogue, or the English pictures, gone
# from the folder) the English menu keeps the Russian ones: drawn, and pressed as ever.
for missing in catalogue pictures; do
    mkdir -p "$top/$missing"
    cp -r "$data/." "$top/$missing/"
    rm -f "$top/$missing/Log.html" "$top/$missing/Player.xml" "$top/$missing/Settings.ini"
    case $missing in
    catalogue) rm "$top/$missing/Textures/Labels.xml" ;;
    pictures) rm -r "$top/$missing/Textures/en" ;;
    esac
    cd "$top/$missing"
    start_game C --lang en
    keep "english-menu-without-$missing"
    [ "$(menu_labels)" = "$russian_labels" ] || fail "without the English $missing the menu's buttons are not the Russian ones"
    [ "$(language_control)" = "$russian_control" ] || fail "without the English $missing the language control is not its own"
    grep -q "Button 'start' has no pictures in the language 'en': it shows its own!" Log.html ||
        fail "without the English $missing the log does not say why the buttons are Russian"
    click 400 240
    wait_for 5 wall_dimmed || fail "without the English $missing «Начать» does not start the game"
    sleep 0.7
    close_hint || fail "without the English $missing the welcome hint does not close"
    click 712 82
    wait_for 5 menu_shown || fail "without the English $missing back does not show the menu"
    end_game
done
echo "languages: ok"
