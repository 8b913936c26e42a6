#!/usr/bin/env bash
# The shared start of the end-to-end tests, on its own paths that a healthy display never takes:
# a start that the display refused is made once more, whether the program ended saying so (the
# engine's example, first started on a display that does not exist) or shows its start-up
# failure box (the rotation puzzle, first started with a video driver that does not exist); a
# second refusal, and an end without a window for another reason, are failures without a retry.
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
    "puzzle box once|1|Vastrel|Initializing|SDL_VIDEODRIVER=no-such-driver|$binary|ok|2"
    "puzzle box twice|2|Vastrel|Initializing|SDL_VIDEODRIVER=no-such-driver|$binary|fail|2"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name spoiled title box setting program expected count <<<"$row"
    E2E_FAILURE_BOX=$box
    result=ok
    e2e_start "$title" spoil_first "$spoiled" "$setting" env SDL_AUDIODRIVER=dummy "$program" 2>launcher.txt ||
        result=fail
    [ "$result" = "$expected" ] || fail "$name: $result, not $expected: $(cat launcher.txt)"
    [ "$(starts)" = "$count" ] || fail "$name: not $count starts"
    if [ "$result" = ok ]; then
        kill -TERM "$pid"
        e2e_wait_exit 20 || fail "$name: the program did not end"
    fi
    if [ "$count" = 2 ]; then
        grep -q "starting it once more" launcher.txt || fail "$name: no word of the second start"
    fi
done
echo "launcher: ok"
