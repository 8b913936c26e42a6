// The level solver on the shipped catalogue: every level searched to the end of its reachable
// positions, each settled position turned both ways with the real board at 60 frames a second.
#include "game/LevelLoader.h"
#include "game/LevelSolver.h"

#include <benchmark/benchmark.h>

namespace
{

void SolveShippedCatalog(benchmark::State& state)
{
    double positions = 0;
    for (auto _ : state)
    {
        Game::LevelSolver solver(SHIPPED_LEVELS);
        for (int index = 0; index < Game::LevelLoader::LevelCount; ++index)
        {
            const Game::LevelReport report = solver.Solve(Game::LevelLoader::Identifier(index));
            positions += static_cast<double>(report.positions);
            benchmark::DoNotOptimize(report.bestScore);
        }
    }
    state.counters["positions"] = positions / static_cast<double>(state.iterations());
}

// One level at a time, to see which of them dominates.
void SolveShippedLevel(benchmark::State& state)
{
    const char* identifier = Game::LevelLoader::Identifier(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        Game::LevelSolver solver(SHIPPED_LEVELS);
        benchmark::DoNotOptimize(solver.Solve(identifier).bestScore);
    }
}

BENCHMARK(SolveShippedCatalog)->Unit(benchmark::kMillisecond);
BENCHMARK(SolveShippedLevel)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
