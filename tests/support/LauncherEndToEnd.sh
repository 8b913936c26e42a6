#!/usr/bin/env bash
# The shared start of the end-to-end tests, on its own paths that a healthy display never takes:
# a start that the display refused (the program first started on a display that does not exist,
# saying so on standard error) is made once more, and the retry is told in the output and in
# the retry log; a second refusal, an end without a window for another reason, and a start-up
# failure box on screen (the rotation puzzle with a video driver that does not exist: the
# display took the box, so it did not refuse the program) are failures without a retry.
# Usage: LauncherEndToEnd.sh EXAMPLE VASTREL_BINARY RUN_FOLDER
set -euo pipefail
source "$(dirname "$(realpath "$0")")/e2e.sh"
e2e_own_display 1280x1024x24 -- "$@"
example=$(realpath "$1")
binary=$(realpath "$2")
data=$(realpath "$3")
folder=$(mktemp -d)
trap 'kill -KILL ${pid:-} 2>/dev/null || true; rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp -r "$data/." "$folder/"
cd "$folder"

# Starts the command with the environment of the first N starts changed: DISPLAY=... or
# SDL_VIDEODRIVER=...; the starts are counted in the file starts.
spoil_first() {
    local count=$1 setting=$2 done
    shift 2
    done=$(($(cat starts 2>/dev/null || echo 0) + 1))
    echo "$done" >starts
    [ "$done" -le "$count" ] && exec env "$setting" "$@"
    exec "$@"
}
starts() { cat starts; rm -f starts; }

# [name, starts spoiled, title, failure box, spoiling setting, program, expected: ok|fail, starts]
cases=(
    "example refused once|1|zorvane example||DISPLAY=:nowhere|$example|ok|2"
    "example refused twice|2|zorvane example||DISPLAY=:nowhere|$example|fail|2"
    "example ends for another reason|1|zorvane example||HOME=/|false|fail|1"
    "puzzle refused once|1|Vastrel|Initializing|DISPLAY=:nowhere|$binary|ok|2"
    "puzzle shows its failure box|1|Vastrel|Initializing|SDL_VIDEODRIVER=no-such-driver|$binary|fail|1"
)
export E2E_RETRY_LOG=$folder/retries.txt
for row in "${cases[@]}"; do
    IFS='|' read -r name spoiled title box setting program expected count <<<"$row"
    E2E_FAILURE_BOX=$box
    result=ok
    rm -f "$E2E_RETRY_LOG"
    e2e_start "$title" spoil_first "$spoiled" "$setting" env SDL_AUDIODRIVER=dummy "$program" \
        >launcher-out.txt 2>launcher.txt || result=fail
    [ "$result" = "$expected" ] || fail "$name: $result, not $expected: $(cat launcher.txt)"
    [ "$(starts)" = "$count" ] || fail "$name: not $count starts"
    if [ "$result" = ok ]; then
        kill -TERM "$pid"
        e2e_wait_exit 20 || fail "$name: the program did not end"
    fi
    retries=0
    [ ! -f "$E2E_RETRY_LOG" ] || retries=$(wc -l <"$E2E_RETRY_LOG")
    [ "$retries" = $((count - 1)) ] || fail "$name: $retries retries in the retry log, not $((count - 1))"
    if [ "$count" = 2 ]; then
        grep -q "^RETRY: the display refused" launcher-out.txt || fail "$name: no word of the retry on the output"
        grep -q "^RETRY: the display refused" launcher.txt || fail "$name: no word of the retry on standard error"
    fi
    if [ "$name" = "puzzle shows its failure box" ]; then
        grep -q 'failure box "Initializing" showed' launcher.txt || fail "$name: the box is not named: $(cat launcher.txt)"
    fi
done
echo "launcher: ok"
