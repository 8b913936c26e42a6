#!/usr/bin/env bash
# Starts the real program where no window can be made, as a user does from a terminal without a
# desktop (no display named, or one that does not exist), with SDL left to choose its driver:
# the start-up failure is told on standard error (no message box can be shown) together with the
# system's reason, the program ends at once with a failure status, and Log.html holds the start,
# the failure with its reason, and its tail.
# Usage: NoDisplay.sh VASTREL_BINARY RUN_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"

binary=$(realpath "$1")
data=$(realpath "$2")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL ($how): $*" >&2; exit 1; }

for how in unset missing; do
    rm -rf "${folder:?}"/*
    cp -r "$data/." "$folder/"
    rm -f "$folder/Log.html" "$folder/Player.xml" "$folder/Settings.ini"
    cd "$folder"
    e2e_without_display "$how" env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$binary" 2>stderr.txt
    [ "$code" -ne 124 ] || fail "still running after 10 s"
    [ "$code" -eq 1 ] || fail "exit code $code"
    grep -qx "Initializing: Function 'RegisterClassEx' failed!" stderr.txt || fail "no start-up message: $(cat stderr.txt)"
    reason=$(sed -n "s/^vastrel: Function 'RegisterClassEx' failed! Reason: //p" stderr.txt)
    [ -n "$reason" ] || fail "no reason on standard error: $(cat stderr.txt)"
    echo "$how: $reason"
    logged=$(sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g' <<<"$reason")
    expected='<html><head><title>Log file</title></head><body><font face="Tahoma" size="2pt" color="#4F4F4F">Current date is DATE, TIME<br />TIME Application start!<br /><br /><font color="#BF0000">TIME</font> <font color="#000000">'"Function 'RegisterClassEx' failed! Reason: $logged"'</font><br /></font></body></html>'

    log=$(cat Log.html)
    normalised=$(sed -E 's/[0-9]{2}\.[0-9]{2}\.[0-9]{4}/DATE/; s/[0-9]{2}:[0-9]{2}:[0-9]{2}/TIME/g' <<<"$log")
    [ "$normalised" = "$expected" ] || fail "Log.html differs: $log"
    cd /
done
echo "no display: ok"
