#!/usr/bin/env bash
# Checks of the game binary itself: the exported marker, and a clear and prompt failure where no
# display can be had (none named, or one that does not exist), SDL left to choose its driver.
# Usage: GameBinaryChecks.sh GAME
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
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
for how in unset missing; do
    rm -f log.txt
    e2e_without_display "$how" env -u SDL_VIDEODRIVER "$game" 2>stderr.txt
    [ "$code" -ne 124 ] || { echo "$how: still running after 10 s"; exit 1; }
    [ "$code" -ne 0 ] || { echo "$how: exit code 0 without a display"; exit 1; }
    grep -q "engine library could not start" stderr.txt || { echo "$how:"; cat stderr.txt; exit 1; }
    grep -q "ERROR: no display" log.txt || { echo "$how:"; cat log.txt; exit 1; }
done
echo "the marker alone exported; without a display: exit code $code and a clear message"
