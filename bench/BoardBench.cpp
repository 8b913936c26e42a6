// Board::Advance at 60 frames per second on the busy board (BusyBoard.h), filled again whenever
// it has emptied.
#include "BusyBoard.h"
#include "frame/Math.h"
#include "game/Board.h"

#include <benchmark/benchmark.h>

namespace
{

void BoardAdvanceBusy(benchmark::State& state)
{
    Engine::SeedRandom(1);
    Game::Board board;
    FillBusyBoard(board);
    double falling = 0;
    for (auto _ : state)
    {
        board.Advance(1.0f / 60.0f);
        if (board.IsSettled() && board.EffectsDone())
            FillBusyBoard(board);
        for (const auto& block : board.GetBlocks())
            falling += block->State == Game::BlockState::Falling;
    }
    state.counters["falling_blocks"] = falling / static_cast<double>(state.iterations());
}

BENCHMARK(BoardAdvanceBusy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
