#!/usr/bin/env bash
# The physics puzzle on drivers that offer only OpenGL 1.x, made with Mesa's own switches: version
# 1.4 reported, or non-power-of-two textures hidden (which lowers the version to 1.5). Each run is
# the whole end-to-end test (window, first room, rope, ball, Escape); the engine must have run on
# the version asked for, and the room's text line must match the one drawn on the full driver.
# Usage: GameOldDrivers.sh GAME SCREENSHOT_FOLDER
set -euo pipefail
game=$1
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The text line's box in the top-left corner of the room's screenshot.
text() { convert "$1/game-room1.png" -crop 120x30+0+0 +repage "$2"; }

"$here/GameEndToEnd.sh" "$game" "$work/full" || fail "the game does not run on the full driver"
text "$work/full" "$work/full-text.png"
lit=$(convert "$work/full-text.png" -colorspace gray -threshold 50% -format '%[fx:int(mean*w*h+.5)]' info:)
[ "$lit" -gt 30 ] || fail "no text line on the full driver ($lit light pixels)"

for run in 1.4:MESA_GL_VERSION_OVERRIDE=1.4 1.5:MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_non_power_of_two; do
    version=${run%%:*}
    switch=${run#*:}
    env "$switch" "$here/GameEndToEnd.sh" "$game" "$work/old" || fail "with $switch"
    grep -q "OpenGL $version " "$work/old/game-log.txt" || fail "with $switch the engine ran on: $(grep OpenGL "$work/old/game-log.txt")"
    mkdir -p "$2"
    cp "$work/old/game-room1.png" "$2/game-${switch%%=*}.png"
    text "$work/old" "$work/old-text.png"
    differing=$(compare -metric AE "$work/full-text.png" "$work/old-text.png" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "with $switch the text line differs from the full driver's in $differing pixels"
    echo "with $switch: ok"
done
