#!/usr/bin/env bash
# Starts the real program where no window can be made, as a user does from a terminal without a
# desktop (no display named, or one that does not exist), with SDL left to choose its driver:
# the start-up failure is told on standard error (no message box can be shown), the program
# ends at once with exit code 0, and Log.html holds the start and its tail only.
# Usage: NoDisplay.sh VASTREL_BINARY RUN_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"

binary=$(realpath "$1")
data=$(realpath "$2")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL ($how): $*" >&2; exit 1; }

expected='<html><head><title>Log file</title></head><body><font face="Tahoma" size="2pt" color="#4F4F4F">Current date is DATE, TIME<br />TIME Application start!<br /><br /></font></body></html>'
for how in unset missing; do
    rm -rf "${folder:?}"/*
    cp -r "$data/." "$folder/"
    rm -f "$folder/Log.html" "$folder/Player.xml"
    cd "$folder"
    e2e_without_display "$how" env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$binary" 2>stderr.txt
    [ "$code" -ne 124 ] || fail "still running after 10 s"
    [ "$code" -eq 0 ] || fail "exit code $code"
    grep -qx "Initializing: Function 'RegisterClassEx' failed!" stderr.txt || fail "no start-up message: $(cat stderr.txt)"

    log=$(cat Log.html)
    normalised=$(sed -E 's/[0-9]{2}\.[0-9]{2}\.[0-9]{4}/DATE/; s/[0-9]{2}:[0-9]{2}:[0-9]{2}/TIME/g' <<<"$log")
    [ "$normalised" = "$expected" ] || fail "Log.html differs: $log"
    cd /
done
echo "no display: ok"
