#!/usr/bin/env bash
# Checks of the game binary itself: the exported marker, and a clear failure without a display.
# Usage: GameBinaryChecks.sh GAME
set -euo pipefail
game=$1
symbols=$(nm -D --defined-only "$game")
marker=$' T \r\n\r\n<<< Based on Zorvane >>>\r\n\r\n\n'
[[ "$symbols"$'\n' == *"$marker"* ]] || { echo "marker not exported"; exit 1; }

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
echo "marker exported; without a display: exit code $code and a clear message"
