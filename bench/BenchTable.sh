#!/usr/bin/env bash
# The performance table of `make bench`: every figure measured in this one run on this machine,
# under Xvfb (Mesa llvmpipe), each program next to its floor, and the ratio against its goal.
#   start-up      vastrel's process start to its first swapped frame, against the bare SDL2 +
#                 OpenGL window (bench_bare_window); both timed by the same preloaded swap shim
#   busy frame    the level screen with many blocks falling (bench_level_frame: the real screens
#                 in a real window), against the bare program's clear-and-swap frame; wall-clock,
#                 and the processor time of all threads (the software rasteriser's included),
#                 which other load on the machine does not inflate
#   physics       game's update handler against a bare Box2D step of the same world (bench_game)
#   peak memory   each program's peak resident set, against the bare window's
#   context       the bare window drawing one textured, blended quad over the whole window: the
#                 least that drawing a picture costs on this driver (shader compilation at the
#                 first draw, every pixel shaded each frame), and the programs against it
#   scaled        the busy level frame at 1600 x 1200 and the physics puzzle's first room at 800 x 600
#                 and 1600 x 1200 (bench_game_frame; its loop sleeps between frames, so processor
#                 time only), each against the one-quad window of the same size
#   absolute      Board::Advance per frame on the busy board; the solver on the shipped levels
# Paired figures are taken in alternating rounds (bare, program, bare, program, ...) and the
# median of each side is compared, so that a burst of load on the machine hits both sides alike.
# Usage: BenchTable.sh BUILD_DIR [ROUNDS]
set -euo pipefail

if [ -z "${BENCH_TABLE_INNER:-}" ]; then
    export BENCH_TABLE_INNER=1
    # Large enough for the scaled windows.
    exec xvfb-run -a -s "-screen 0 2560x1600x24 -noreset" "$0" "$@"
fi

build=$(realpath "$1")
rounds=${2:-7}
frames=600
bench=$build/bench
shim=$bench/libframe_first_swap.so
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
cp -r "$build/run/vastrel" "$work/vastrel"
mkdir -p "$work/game"

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Microseconds from just before the program is started to its first swap. The phases the program
# noted on the way (VASTREL_STARTUP_TRACE) are kept as $work/traces/NAME-N, starting with the
# moment it was started and ending with its first swap.
mkdir -p "$work/traces"
startup() { # startup NAME PROGRAM...
    local name=$1 start swap trace
    shift
    trace=$work/traces/$name-$(find "$work/traces" -name "$name-*" | wc -l)
    start=$(date +%s%N)
    echo "$start 0 main start" >"$trace"
    VASTREL_STARTUP_TRACE="$trace" FRAME_FIRST_SWAP_FILE="$work/swap" FRAME_FIRST_SWAP_QUIT=1 \
        LD_PRELOAD="$shim" "$@" >/dev/null 2>&1 || true
    swap=$(cat "$work/swap")
    rm -f "$work/swap"
    echo $(((swap - start) / 1000))
}

# Peak resident set in kB of a program that runs for SECONDS and is then asked to close.
peak() { # peak SECONDS PROGRAM...
    local seconds=$1
    shift
    /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>&1 &
    local timer=$!
    sleep "$seconds"
    local program
    program=$(pgrep -P "$timer" || true)
    [ -z "$program" ] || kill -TERM "$program"
    wait "$timer" 2>/dev/null || true
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time"
}

echo "Measuring on $(nproc) cores, $rounds rounds; this takes a few minutes." >&2
bare_start=() game_start=() bare_frame=() level_frame=() undrawn_frame=() falling=()
bare_cpu=() level_cpu=() undrawn_cpu=()
bare_peak=() vastrel_peak=() game_peak=()
quad_start=() quad_frame=() quad_cpu=() quad_peak=()
big_quad_frame=() big_quad_cpu=() big_level_frame=() big_level_cpu=() room_cpu=() big_room_cpu=()
cd "$work/vastrel"
# A start-up is short and varies with the machine's mood more than a frame does: three times the
# rounds, the three programs taking turns.
for ((round = 0; round < 3 * rounds; ++round)); do
    bare_start+=("$(startup bare "$bench/bench_bare_window")")
    game_start+=("$(startup vastrel "$build/bin/vastrel")")
    quad_start+=("$(startup quad "$bench/bench_bare_window" 0 quad)")
done
for ((round = 0; round < rounds; ++round)); do
    read -r cost cpu < <("$bench/bench_bare_window" "$frames")
    bare_frame+=("$cost")
    bare_cpu+=("$cpu")
    read -r cost cpu blocks < <("$bench/bench_level_frame" "$frames")
    level_frame+=("$cost")
    level_cpu+=("$cpu")
    falling+=("$blocks")
    read -r cost cpu blocks < <("$bench/bench_level_frame" "$frames" undrawn)
    undrawn_frame+=("$cost")
    undrawn_cpu+=("$cpu")
    read -r cost cpu < <("$bench/bench_bare_window" "$frames" quad)
    quad_frame+=("$cost")
    quad_cpu+=("$cpu")
    read -r cost cpu < <("$bench/bench_bare_window" "$frames" quad 1600x1200)
    big_quad_frame+=("$cost")
    big_quad_cpu+=("$cpu")
    read -r cost cpu blocks < <("$bench/bench_level_frame" "$frames" drawn 1600x1200)
    big_level_frame+=("$cost")
    big_level_cpu+=("$cpu")
    room_cpu+=("$(cd "$work/game" && "$bench/bench_game_frame" 300 800x600)")
    big_room_cpu+=("$(cd "$work/game" && "$bench/bench_game_frame" 300 1600x1200)")
done
# The bare window runs its frames for as long as the games run, so that every peak includes the
# driver's threads and buffers at work.
for ((round = 0; round < 3; ++round)); do
    bare_peak+=("$(peak 3 "$bench/bench_bare_window" 100000)")
    vastrel_peak+=("$(peak 3 "$build/bin/vastrel")")
    game_peak+=("$(cd "$work/game" && peak 3 "$build/bin/game")")
    quad_peak+=("$(peak 3 "$bench/bench_bare_window" 100000 quad)")
done

# Repetitions of the handler and of the bare step are interleaved at random, so that a slow spell
# of the machine weighs on both sides of the ratio alike.
"$bench/bench_game" --benchmark_filter='GameUpdateHandler|GameBareWorldStep' --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$work/game.json" 2>/dev/null
"$bench/bench_board" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$work/board.json" 2>/dev/null
"$bench/bench_solver" --benchmark_filter='SolveShippedCatalog' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/solver.json" 2>/dev/null

python3 - "$work" "$(median "${bare_start[@]}")" "$(median "${game_start[@]}")" \
    "$(median "${bare_frame[@]}")" "$(median "${level_frame[@]}")" "$(median "${falling[@]}")" \
    "$(median "${bare_peak[@]}")" "$(median "${vastrel_peak[@]}")" "$(median "${game_peak[@]}")" \
    "$(median "${undrawn_frame[@]}")" "$(median "${bare_cpu[@]}")" "$(median "${level_cpu[@]}")" \
    "$(median "${undrawn_cpu[@]}")" "$(median "${quad_start[@]}")" "$(median "${quad_frame[@]}")" \
    "$(median "${quad_cpu[@]}")" "$(median "${quad_peak[@]}")" \
    "$(median "${big_quad_frame[@]}")" "$(median "${big_quad_cpu[@]}")" "$(median "${big_level_frame[@]}")" \
    "$(median "${big_level_cpu[@]}")" "$(median "${room_cpu[@]}")" "$(median "${big_room_cpu[@]}")" <<'EOF'
import json, sys

work = sys.argv[1]
bare_start, vastrel_start, bare_frame, level_frame, falling = map(float, sys.argv[2:7])
bare_peak, vastrel_peak, game_peak, undrawn_frame = map(float, sys.argv[7:11])
bare_cpu, level_cpu, undrawn_cpu = map(float, sys.argv[11:14])
quad_start, quad_frame, quad_cpu, quad_peak = map(float, sys.argv[14:18])
big_quad_frame, big_quad_cpu, big_level_frame, big_level_cpu, room_cpu, big_room_cpu = map(float, sys.argv[18:24])

def medians(name):
    """Median CPU time per iteration of each benchmark in a Google Benchmark JSON file, in ns.
    These measure one thread's own work; its CPU time does not grow when other processes take
    the cores, as its wall time does."""
    result = {}
    for entry in json.load(open(f"{work}/{name}.json"))["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[entry["time_unit"]]
            # A fixed iteration count shows in the run's name; the figures are keyed without it.
            result[entry["run_name"].split("/iterations:")[0]] = (entry["cpu_time"] * scale, entry)
    return result

def time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.2f} {unit}"
    return f"{ns:.0f} ns"

rows = []
def paired(figure, measured, bare, goal, show):
    ratio = measured / bare
    if goal is None:
        rows.append((figure, show(measured), show(bare), f"{ratio:.2f}x", "", ""))
        return
    verdict = "ok" if ratio <= goal else "MISSED"
    rows.append((figure, show(measured), show(bare), f"{ratio:.2f}x", f"<= {goal}x", verdict))

paired("vastrel start-up to first swap", vastrel_start * 1e3, bare_start * 1e3, None, time)
paired(f"busy level frame ({falling:.0f} falling)", level_frame * 1e3, bare_frame * 1e3, None, time)
paired("  its processor time, all threads", level_cpu * 1e3, bare_cpu * 1e3, None, time)
paired("  the same, screens not drawn", undrawn_frame * 1e3, bare_frame * 1e3, None, time)
paired("  its processor time, all threads", undrawn_cpu * 1e3, bare_cpu * 1e3, None, time)
game = medians("game")
for room in (1, 2, 3):
    update = game[f"GameUpdateHandler/{room}"][0]
    step = game[f"GameBareWorldStep/{room}"][0]
    paired(f"game update handler, room {room}", update, step, 1.1, time)
memory = lambda kb: f"{kb / 1024:.1f} MiB"
paired("vastrel peak memory", vastrel_peak, bare_peak, 1.4, memory)
paired("game peak memory", game_peak, bare_peak, 1.5, memory)
# What drawing anything costs on this driver: the bare window with one textured, blended quad over
# the whole window (its first draw compiles the driver's shaders, each frame shades every pixel).
paired("bare window drawing one full-window quad: start-up", quad_start * 1e3, bare_start * 1e3, None, time)
paired("  its frame", quad_frame * 1e3, bare_frame * 1e3, None, time)
paired("  its processor time, all threads", quad_cpu * 1e3, bare_cpu * 1e3, None, time)
paired("  its peak memory", quad_peak, bare_peak, None, memory)
paired("vastrel start-up against that window", vastrel_start * 1e3, quad_start * 1e3, 1.3, time)
paired("busy level frame against that frame", level_frame * 1e3, quad_frame * 1e3, 1.2, time)
paired("vastrel peak memory against that window", vastrel_peak, quad_peak, None, memory)
# Drawn scaled: each against the one-quad window of the same size.
paired("busy level frame at 1600 x 1200, against one quad", big_level_frame * 1e3, big_quad_frame * 1e3, 1.3, time)
paired("  its processor time, all threads", big_level_cpu * 1e3, big_quad_cpu * 1e3, 1.3, time)
paired("game room 1 at 800 x 600, processor time", room_cpu * 1e3, quad_cpu * 1e3, 1.3, time)
paired("game room 1 at 1600 x 1200, processor time", big_room_cpu * 1e3, big_quad_cpu * 1e3, 1.3, time)
board = medians("board")["BoardAdvanceBusy"]
rows.append(("Board::Advance per frame (busy)", time(board[0]), "", "", "", ""))
solver = medians("solver")["SolveShippedCatalog"][0]
rows.append(("solver, shipped catalogue", time(solver), "", "", "", ""))

def table(header, rows):
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(len(header))]
    for row in [header] + rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())

table(("figure", "measured", "floor", "ratio", "goal", ""), rows)

# A goal missed by more than a tenth is more than this machine's noise: named once more at the end.
regressions = [row for row in rows if row[5] == "MISSED" and float(row[3][:-1]) > 1.1 * float(row[4][3:-1])]

# Where the start-up goes: each phase is the time from the mark before it to its own, on the
# thread that makes the window, in wall-clock time and in that thread's processor time (what the
# thread itself spent, which load on the machine does not inflate; the rest is waiting: for the
# display server, the driver's threads, the worker or the processor); the median over the runs
# above. The one-quad window's phases stand beside those of the same name.
import glob, statistics
def phases(name):
    """[(phase, median wall ms, median processor ms)] in the order of the first run, and the
    worker's marks as median ms since the start."""
    order, durations, worker = [], {}, {}
    for path in sorted(glob.glob(f"{work}/traces/{name}-*")):
        lines = [line.split(" ", 3) for line in open(path).read().splitlines()]
        marks = [(int(wall), int(cpu), phase) for wall, cpu, thread, phase in lines if thread == "main"]
        if len(marks) < 2 or marks[-1][2] != "first swap":
            continue
        start = marks[0][0]
        for (wall_before, cpu_before, _), (wall, cpu, phase) in zip(marks, marks[1:]):
            if phase not in durations:
                order.append(phase)
                durations[phase] = ([], [])
            durations[phase][0].append((wall - wall_before) / 1e6)
            durations[phase][1].append((cpu - cpu_before) / 1e6)
        for wall, cpu, thread, phase in lines:
            if thread == "worker":
                worker.setdefault(phase, []).append((int(wall) - start) / 1e6)
    return ([(phase, statistics.median(durations[phase][0]), statistics.median(durations[phase][1]))
             for phase in order],
            {phase: statistics.median(times) for phase, times in worker.items()})

game_phases, game_worker = phases("vastrel")
quad_phases, _ = phases("quad")
if game_phases and quad_phases:
    print()
    floor = {phase: (wall, cpu) for phase, wall, cpu in quad_phases}
    phase_rows = []
    for phase, wall, cpu in game_phases:
        row = [phase, f"{wall:.1f}", f"{cpu:.1f}", "", "", ""]
        if phase in floor:
            row[3:] = [f"{floor[phase][0]:.1f}", f"{floor[phase][1]:.1f}", f"{wall - floor[phase][0]:+.1f}"]
        phase_rows.append(tuple(row))
    phase_rows.append(("sum of the medians", f"{sum(p[1] for p in game_phases):.1f}",
                       f"{sum(p[2] for p in game_phases):.1f}", f"{sum(p[1] for p in quad_phases):.1f}",
                       f"{sum(p[2] for p in quad_phases):.1f}",
                       f"{sum(p[1] for p in game_phases) - sum(p[1] for p in quad_phases):+.1f}"))
    for phase, ms in game_worker.items():
        phase_rows.append((f"(worker: {phase}, since the start)", f"{ms:.1f}", "", "", "", ""))
    table(("vastrel start-up phase, ms (median)", "vastrel", "its processor", "one-quad window",
           "its processor", "wall difference"), phase_rows)

if regressions:
    print()
    for row in regressions:
        print(f"REGRESSION to look at: {row[0].strip()}: {row[3]} against a goal of {row[4][3:]}")
EOF
