#!/usr/bin/env bash
# Whole-process figures of the rotation puzzle's start-up, measured on the real binary under Xvfb
# (Mesa llvmpipe): the time from process start to the first buffer swap (median of RUNS runs) and
# the peak resident memory of a run that draws frames for SECONDS seconds.
# Usage: FrameStartup.sh BUILD_DIR [RUNS] [SECONDS]
set -euo pipefail

if [ -z "${FRAME_STARTUP_INNER:-}" ]; then
    export FRAME_STARTUP_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

build=$(realpath "$1")
runs=${2:-10}
seconds=${3:-3}
binary=$build/bin/vastrel
shim=$build/bench/libframe_first_swap.so
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/run/vastrel/." "$work/" 2>/dev/null || true
cd "$work"
export SDL_AUDIODRIVER=dummy

times=()
for ((run = 0; run < runs; run++)); do
    start=$(date +%s%N)
    FRAME_FIRST_SWAP_FILE="$work/swap" FRAME_FIRST_SWAP_QUIT=1 LD_PRELOAD="$shim" "$binary"
    swap=$(cat "$work/swap")
    times+=($(((swap - start) / 1000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
echo "start to first swap: median $((median / 1000)).$(printf '%03d' $((median % 1000))) ms over $runs runs (min $((sorted[0] / 1000)) ms, max $((sorted[runs - 1] / 1000)) ms)"

/usr/bin/time -v -o "$work/time" "$binary" &
timer=$!
sleep "$seconds"
game=$(pgrep -P "$timer" -x vastrel || true)
[ -z "$game" ] || kill -TERM "$game"
wait "$timer" || true
echo "peak resident memory over a ${seconds} s run: $(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time") kB"
