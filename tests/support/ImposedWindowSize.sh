#!/usr/bin/env bash
# Both games under a window manager that sizes every new window itself, as a tiling one fits it
# into its tile (Openbox told to maximise every window): the size it imposes at the start is not
# the player's, so the settings file gets no size, and a size remembered before stays byte for
# byte. Without a manager, the same resize from outside is the player's once the player has
# pressed a key: then it is remembered.
# Usage: ImposedWindowSize.sh VASTREL RUN_FOLDER GAME
set -euo pipefail
[ -z "${E2E_TRACE:-}" ] || set -x
source "$(dirname "$(realpath "$0")")/e2e.sh"
e2e_own_display 1920x1200x24 -- "$@"
vastrel=$(realpath "$1")
data=$(realpath "$2")
game=$(realpath "$3")
work=$(mktemp -d)
trap 'kill ${pid:-} ${wm:-} 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL ($name): $*" >&2
    exit 1
}
size_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1x$2"; }
size_of() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
# Starts the game under the window manager, which may reparent its window (so that it is no child
# of the root that e2e_start looks among), and waits for the window.
start_under_wm() {
    "$@" 2>e2e-stderr.txt &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
    [ -n "$window" ] || fail "no window"
}
quit() {
    kill -TERM "$pid"
    e2e_wait_exit 20 || fail "still running after SIGTERM"
    [ "$code" = 0 ] || fail "exit code $code"
    pid=
}

# One game in FOLDER, its settings file SETTINGS, opening at WIDTH x HEIGHT.
check() {
    name=$1 title=$3 settings=$4
    local folder=$2 width=$5 height=$6
    shift 6
    cd "$folder"

    # The manager fits the new window to the screen before the player does anything.
    openbox --config-file "$work/rc.xml" >/dev/null 2>&1 &
    wm=$!
    sleep 1
    rm -f "$settings"
    start_under_wm env SDL_AUDIODRIVER=dummy "$@"
    for _ in $(seq 50); do size_is "$width" "$height" || break; sleep 0.1; done
    sleep 1
    imposed=$(size_of)
    [ "$imposed" != "${width}x$height" ] || fail "the manager did not resize the window"
    quit
    ! grep -q '^window=' "$settings" 2>/dev/null || fail "the imposed $imposed is remembered: $(cat "$settings")"

    printf '# the player'"'"'s own\nwindow=1000x900\n' >"$settings"
    cp "$settings" expected.ini
    start_under_wm env SDL_AUDIODRIVER=dummy "$@"
    for _ in $(seq 50); do size_is 1000 900 || break; sleep 0.1; done
    sleep 1
    quit
    cmp -s "$settings" expected.ini || fail "the remembered size was replaced by $(size_of): $(cat "$settings")"
    kill "$wm"
    wait "$wm" 2>/dev/null || true
    wm=

    # Without a manager: resized before the player's input, then after it.
    rm -f "$settings"
    e2e_start "$title" env SDL_AUDIODRIVER=dummy "$@" || fail "no window without a manager"
    xdotool windowsize "$window" 1100 900
    for _ in $(seq 50); do size_is 1100 900 && break; sleep 0.1; done
    sleep 0.5
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key shift
    sleep 0.3
    xdotool windowsize "$window" 1200 900
    for _ in $(seq 50); do size_is 1200 900 && break; sleep 0.1; done
    size_is 1200 900 || fail "the window is not 1200x900: $(size_of)"
    sleep 0.5
    quit
    grep -qx 'window=1200x900' "$settings" || fail "the player's size is not remembered: $(cat "$settings" 2>&1)"
    echo "$name: the manager's $imposed is not remembered, the player's 1200x900 is"
}

cat >"$work/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="*">
      <maximized>yes</maximized>
    </application>
  </applications>
</openbox_config>
EOF
mkdir "$work/vastrel" "$work/game"
cp -r "$data/." "$work/vastrel/"
rm -f "$work/vastrel/Log.html" "$work/vastrel/Player.xml" "$work/vastrel/Settings.ini"
check vastrel "$work/vastrel" Vastrel Settings.ini 800 600 "$vastrel"
check game "$work/game" 'This is a physical puzzle, baby!' settings.ini 400 300 "$game"
