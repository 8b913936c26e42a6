#!/usr/bin/env bash
# Starts the real program on its own virtual display and reads the colour of the menu's caption in
# each run. The caption cycles through its palette from a place the random generator chooses at
# start-up: runs go on until two have started from different places, and eight runs that all start
# from the same place (about one chance in a million with a sound seed) mean the generator was
# seeded alike in each.
# Usage: CaptionColours.sh VASTREL_BINARY RUN_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../support/e2e.sh"
e2e_own_display 1024x768x24 -- "$@"

binary=$(realpath "$1")
data=$(realpath "$2")
screenshots=${3:+$(realpath "$3")}
[ -z "$screenshots" ] || mkdir -p "$screenshots"
folder=$(mktemp -d)
trap 'kill -TERM ${pid:-} 2>/dev/null || true; rm -rf "$folder"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cp -r "$data/." "$folder/"
cd "$folder"
E2E_SHOT=$folder/shot.png

# The caption's colour as r g b scaled so that the strongest channel is 1. The caption lies alone
# on black in the window's bottom-right corner, and every pixel there (its letters, their shadow)
# is the caption colour times some brightness, so the means of the corner keep its proportions.
caption_colour() {
    shot
    convert "$E2E_SHOT" -crop 100x45+700+555 +repage -format "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]" info: |
        awk '{ m = $1; if ($2 > m) m = $2; if ($3 > m) m = $3; if (m <= 0) m = 1;
               printf "%.3f %.3f %.3f\n", $1 / m, $2 / m, $3 / m }'
}

# Where in its cycle the caption started: each channel is full (F), off (N), or on its way up (+)
# or down (-) between two readings 1.5 s apart, both within the first 5-second step. The seven
# places of the palette give seven different answers.
starting_place() {
    local first second
    first=$(caption_colour)
    sleep 1.5
    second=$(caption_colour)
    [ -z "$screenshots" ] || cp "$folder/shot.png" "$screenshots/caption-$1.png"
    paste <(tr ' ' '\n' <<<"$first") <(tr ' ' '\n' <<<"$second") |
        awk '{ if ($2 > 0.93) c = "F"; else if ($2 < 0.07) c = "N";
               else if ($2 > $1 + 0.05) c = "+"; else if ($2 < $1 - 0.05) c = "-"; else c = "?";
               printf "%s", c } END { print "" }'
}

E2E_FAILURE_BOX=Initializing
places=()
for run in 1 2 3 4 5 6 7 8; do
    rm -f Log.html Player.xml Settings.ini
    e2e_start Vastrel env SDL_AUDIODRIVER=dummy "$binary" || fail "no window in run $run"
    sleep 0.8
    place=$(starting_place "$run")
    [[ "$place" =~ ^[FN+-]{3}$ && "$place" == *F* ]] || fail "run $run: the caption's colour reads as $place"
    places+=("$place")
    kill -TERM "$pid"
    e2e_wait_exit 20 || fail "run $run: the program did not end"
    [ "$code" = 0 ] || fail "run $run: exit code $code"
    pid=
    [ "$(printf '%s\n' "${places[@]}" | sort -u | wc -l)" -eq 1 ] || break
done

echo "caption colours: ${places[*]}"
[ "$(printf '%s\n' "${places[@]}" | sort -u | wc -l)" -gt 1 ] ||
    fail "all ${#places[@]} runs start the caption's cycle at the same place (${places[0]})"
echo "caption colours: ok"
