#!/usr/bin/env bash
# The program on drivers that offer only OpenGL 1.x, made with Mesa's own switches: version 1.4
# reported, or non-power-of-two textures hidden (which lowers the version to 1.5, and pads every
# texture). Each run is the window lifecycle test (the window, a drawn frame, a clean close and the
# log of a clean run); the menu it draws must match, text and all, the menu drawn on the full driver,
# but for the colour of the address in the bottom-right corner, which changes from run to run.
# The switch must have reached the context the program drew with: GL_PROBE, preloaded into the
# program, writes that context's version and whether its extension names hold non-power-of-two
# textures (the program's log does not name them).
# Usage: OldDrivers.sh VASTREL_BINARY RUN_FOLDER CLOSE_WINDOW_TOOL SCREENSHOT_FOLDER GL_PROBE
set -euo pipefail
here=$(dirname "$(realpath "$0")")
binary=$(realpath "$1")
data=$2
close_tool=$3
mkdir -p "$4"
saved=$(realpath "$4")
probe=$(realpath "$5")
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The program with the probe preloaded into it alone (not into the display or the tools).
printf '#!/bin/sh\nLD_PRELOAD="%s" VASTREL_GL_PROBE="%s" exec "%s" "$@"\n' "$probe" "$shots/context.txt" "$binary" \
    >"$shots/vastrel"
chmod +x "$shots/vastrel"
# One run with an optional driver switch (NAME=VALUE), its window's screenshot in $2; the
# context's version and non-power-of-two support are then in $version and $npot.
lifecycle() {
    rm -f "$shots/context.txt"
    env ${1:+"$1"} "$here/WindowLifecycle.sh" "$shots/vastrel" "$data" "$close_tool" sigterm "$2" || return 1
    [ "$(grep -c '^version ' "$shots/context.txt" 2>/dev/null)" = 1 ] ||
        fail "the probe saw no context${1:+ with $1}: $(cat "$shots/context.txt" 2>&1)"
    version=$(sed -n 's/^version //p' "$shots/context.txt")
    npot=$(sed -n 's/^non-power-of-two //p' "$shots/context.txt")
    echo "context${1:+ with $1}: OpenGL $version, non-power-of-two textures: $npot"
}
# The menu without the address: the box from (560, 550) to the bottom-right corner painted black.
menu() { convert "$1" -fill black -draw "rectangle 560,550 799,599" "$2"; }

lifecycle "" "$shots/full.png" || fail "the program does not run on the full driver"
case "$version" in 1.*) fail "the full driver offers only OpenGL $version: the old-driver runs would prove nothing" ;; esac
[ "$npot" = yes ] || fail "the full driver has no non-power-of-two textures"
menu "$shots/full.png" "$shots/full-menu.png"
# The reference shows the title and the buttons' labels: light pixels in the title's box.
title=$(convert "$shots/full-menu.png" -crop 400x110+190+110 +repage -colorspace gray -threshold 60% \
    -format '%[fx:int(mean*w*h+.5)]' info:)
[ "$title" -gt 5000 ] || fail "no title on the full driver's menu ($title light pixels)"

for run in 1.4:yes:MESA_GL_VERSION_OVERRIDE=1.4 1.5:no:MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_non_power_of_two; do
    IFS=: read -r wanted wanted_npot switch <<<"$run"
    lifecycle "$switch" "$shots/old.png" || fail "with $switch"
    [[ "$version" == "$wanted "* ]] || fail "with $switch the program's context is OpenGL $version, not $wanted"
    [ "$npot" = "$wanted_npot" ] || fail "with $switch non-power-of-two textures: $npot, not $wanted_npot"
    cp "$shots/old.png" "$saved/vastrel-${switch%%=*}.png"
    menu "$shots/old.png" "$shots/old-menu.png"
    differing=$(compare -metric AE -fuzz 2% "$shots/full-menu.png" "$shots/old-menu.png" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "with $switch the menu differs from the full driver's in $differing pixels"
    echo "with $switch: ok"
done
