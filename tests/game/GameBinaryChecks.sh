#!/usr/bin/env bash
# Checks of the game binary itself: the exported marker, and a clear failure without a display.
# Usage: GameBinaryChecks.sh GAME
set -euo pipefail
game=$1
# The program exports one symbol, its marker, and the marker is a procedure (T).
marker=$'\r\n\r\n<<< Based on Zorvane >>>\r\n\r\n'
names=$(nm -D --defined-only --format=just-symbols "$game"; echo .)
if [ "$names" != "$marker"$'\n.' ]; then
    echo "exported: anything but the marker alone:"
    nm -D --defined-only "$game" | cat -A
    exit 1
fi
symbols=$(nm -D --defined-only "$game"; echo .)
[[ "$symbols" == *" T $marker"$'\n.' ]] || { echo "the marker is not a procedure"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$game" 2>stderr.txt
code=$?
set -e
[ "$code" -ne 0 ] || { echo "exit code 0 without a display"; exit 1; }
grep -q "engine library could not start" stderr.txt || { cat stderr.txt; exit 1; }
grep -q "ERROR: no display" log.txt || { cat log.txt; exit 1; }
echo "the marker alone exported; without a display: exit code $code and a clear message"
