#!/usr/bin/env bash
# Starts the real program where no window can be made (no display at all): the start-up failure
# is told on standard error (no message box can be shown), the exit code is 0, and Log.html holds
# the start and its tail only.
# Usage: NoDisplay.sh VASTREL_BINARY RUN_FOLDER
set -euo pipefail

binary=$(realpath "$1")
data=$(realpath "$2")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp -r "$data/." "$folder/"
rm -f "$folder/Log.html" "$folder/Player.xml"
cd "$folder"
code=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 20 "$binary" 2>stderr.txt || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
grep -qx "Initializing: Function 'RegisterClassEx' failed!" stderr.txt || fail "no start-up message: $(cat stderr.txt)"

log=$(cat Log.html)
normalised=$(sed -E 's/[0-9]{2}\.[0-9]{2}\.[0-9]{4}/DATE/; s/[0-9]{2}:[0-9]{2}:[0-9]{2}/TIME/g' <<<"$log")
expected='<html><head><title>Log file</title></head><body><font face="Tahoma" size="2pt" color="#4F4F4F">Current date is DATE, TIME<br />TIME Application start!<br /><br /></font></body></html>'
[ "$normalised" = "$expected" ] || fail "Log.html differs: $log"
echo "no display: ok"
