#!/usr/bin/env bash
# The Windows physics puzzle under Wine, from its laid-out folder: the binary imports zvInit from
# zorvane.dll and exports the marker; the window has the caption and a 400 × 300 client area and
# draws the first room as the Linux build does; Escape ends it; without zorvane.dll the program
# does not start, with Windows' own "DLL not found" status and no crash.
# Usage: GameEndToEnd.sh WINE_SH GAME_FOLDER LINUX_GAME SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
wine=$(realpath "$1")
package=$(realpath "$2")
linux=$(realpath "$3")
shots=$(mkdir -p "$4" && realpath "$4")
work=$(mktemp -d)
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
triplet=x86_64-w64-mingw32

# The binding and the marker, as the loader sees them.
imports=$($triplet-objdump -p "$package/game.exe" | awk '/DLL Name: zorvane.dll/ { on = 1; next } /DLL Name:/ { on = 0 } on')
grep -qw zvInit <<<"$imports" || fail "game.exe does not import zvInit from zorvane.dll"
exports=$($triplet-objdump -p "$package/game.exe" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p')
[ "$exports" = $'[Ordinal/Name Pointer] Table\n\t[   0] \r\n\r\n<<< Based on Zorvane >>>\r\n\r' ] ||
    fail "the export table is not the marker alone: $(cat -A <<<"$exports")"

# Wine's first start in a new prefix is slow.
E2E_WINDOW_SECONDS=60
# start FOLDER COMMAND...: starts the game in FOLDER and waits for its window.
start() {
    cd "$1"
    shift
    e2e_start "This is a physical puzzle, baby!" "$@" || fail "no window with the game's caption from $*"
    sleep 1.5
}
# stop: Escape, then the program must end by itself with exit code 0.
stop() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool keydown Escape
    sleep 0.3
    xdotool keyup Escape
    e2e_wait_exit 30 || fail "still running after Escape"
    [ "$code" = 0 ] || fail "exit code $code after Escape"
    pid=
}
# Number of pixels of an exact colour in the picture.
count() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+.5)]' info:; }

# The Linux build first, as the reference picture.
mkdir "$work/linux"
start "$work/linux" env SDL_AUDIODRIVER=dummy "$linux"
import -window "$window" "$shots/game-linux.png"
stop

cp -r "$package" "$work/windows"
start "$work/windows" "$wine" game.exe
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 400 ] && [ "$HEIGHT" = 300 ] || fail "the window is ${WIDTH}x${HEIGHT}"
import -window "$window" "$shots/game-windows.png"
[ "$(count "$shots/game-windows.png" 'rgb(128,230,128)')" -gt 1000 ] || fail "no green walls"
[ "$(count "$shots/game-windows.png" 'rgb(26,26,128)')" -gt 50 ] || fail "no exit zone"
[ "$(count "$shots/game-windows.png" 'rgb(230,230,230)')" -gt 50 ] || fail "no ball or crate"
# The same room as on Linux: the text and the ball's few pixels of motion may differ.
differing=$(compare -metric AE "$shots/game-linux.png" "$shots/game-windows.png" null: 2>&1 || true)
[ "${differing%%.*}" -lt 1200 ] || fail "$differing of 120000 pixels differ from the Linux build's first room"
stop
grep -q "engine shutdown" "$work/windows/log.txt" || fail "no shutdown line in log.txt"

# Without its engine library the program is refused by the loader: STATUS_DLL_NOT_FOUND
# (0xC0000135, whose low byte 53 is what the exit code keeps), named in Wine's loader message.
cp -r "$package" "$work/missing"
rm "$work/missing/zorvane.dll"
set +e
(cd "$work/missing" && WINEDEBUG=err+module "$wine" game.exe) >"$work/missing.txt" 2>&1
code=$?
set -e
[ "$code" = 53 ] || fail "without zorvane.dll: exit code $code: $(cat "$work/missing.txt")"
grep -q "zorvane.dll" "$work/missing.txt" || fail "the loader does not name zorvane.dll: $(cat "$work/missing.txt")"
if grep -qi "unhandled exception\|page fault" "$work/missing.txt"; then fail "a crash: $(cat "$work/missing.txt")"; fi
echo "game.exe: binding, window, first room ($differing pixels differ from Linux), Escape, missing DLL as expected"
