#!/usr/bin/env bash
# Starts the real program in a fresh copy of its working folder on its own virtual display (white root, so that a
# window that draws nothing shows), finds its window by title, checks its size and that frames are
# drawn, asks it to close, and checks the exit code and the exact bytes of Log.html.
# Usage: WindowLifecycle.sh VASTREL_BINARY RUN_FOLDER CLOSE_WINDOW_TOOL sigterm|delete|exit [SCREENSHOT]
# (exit: a click on the menu's exit button, whose bottom-left corner is at (304, 96) on screen)
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"
e2e_own_display 1280x1024x24 -wr -- "$@"

binary=$(realpath "$1")
data=$(realpath "$2")
close_tool=$(realpath "$3")
how=$4
screenshot=${5:-}
folder=$(mktemp -d)
trap 'kill -KILL ${pid:-} 2>/dev/null || true; rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp -r "$data/." "$folder/"
rm -f "$folder/Log.html" "$folder/Player.xml" "$folder/Settings.ini"
cd "$folder"
E2E_FAILURE_BOX=Initializing
e2e_start 'Vastrel' env SDL_AUDIODRIVER=dummy "$binary" || fail "no window titled Vastrel"
geometry=$(xdotool getwindowgeometry "$window")
grep -q "Geometry: 800x600" <<<"$geometry" || fail "client size is not 800x600: $geometry"
[ "$(xdotool getwindowname "$window")" = "Vastrel" ] || fail "title is not Vastrel"

# Frames are drawn: the window is not the white root showing through. The screens draw on a
# black background, so most of the client area is dark.
sleep 0.5
shot="$folder/window.png"
import -window "$window" "$shot"
[ "$(identify -format '%wx%h' "$shot")" = "800x600" ] || fail "screenshot is not 800x600"
dark=$(convert "$shot" -colorspace gray -format "%[fx:mean < 0.5 ? 1 : 0]" info:)
[ "$dark" = "1" ] || fail "the window shows no drawn frame (mean brightness $(convert "$shot" -colorspace gray -format "%[fx:mean]" info:))"
[ -z "$screenshot" ] || cp "$shot" "$screenshot"

case "$how" in
sigterm) kill -TERM "$pid" ;;
delete) "$close_tool" "$window" ;;
exit) xdotool mousemove --window "$window" 400 490 click 1 ;;
*) fail "unknown way to close: $how" ;;
esac
e2e_wait_exit 20 || fail "the program did not end"
[ "$code" -eq 0 ] || fail "exit code $code"

log=$(cat Log.html; printf x)
log=${log%x}
case "$log" in *$'\n'* | *$'\r'*) fail "Log.html holds a line break" ;; esac
normalised=$(sed -E 's/[0-9]{2}\.[0-9]{2}\.[0-9]{4}/DATE/; s/[0-9]{2}:[0-9]{2}:[0-9]{2}/TIME/g' <<<"$log")
expected='<html><head><title>Log file</title></head><body><font face="Tahoma" size="2pt" color="#4F4F4F">Current date is DATE, TIME<br />TIME Application start!<br /><br />TIME Entering message loop...<br />TIME Message loop left.<br />TIME Application shutdown!<br /></font></body></html>'
[ "$normalised" = "$expected" ] || fail "Log.html differs: $log"
echo "window lifecycle ($how): ok"
