// Board::Advance at 60 frames per second on a busy board: every cell above the bottom row holds a
// stone or a plate, and the bottom row alternates holes and yellow cells, so the columns pour
// down continuously (falling, lost, collected and filling blocks, score popups) until the board
// is empty; then it is filled again.
#include "frame/Math.h"
#include "game/Board.h"

#include <benchmark/benchmark.h>

namespace
{

void FillBusy(Game::Board& board)
{
    board.Clear();
    for (int x = 0; x < Game::Board::Size; ++x)
    {
        board.SetCell(x, 0, x % 2 == 0 ? Game::CellKind::Hole : Game::CellKind::Target);
        for (int y = 1; y < Game::Board::Size; ++y)
            board.AddBlock(x, y, (x + y) % 5 == 0 ? Game::BlockKind::Plate : Game::BlockKind::Stone);
    }
}

void BoardAdvanceBusy(benchmark::State& state)
{
    Engine::SeedRandom(1);
    Game::Board board;
    FillBusy(board);
    double falling = 0;
    for (auto _ : state)
    {
        board.Advance(1.0f / 60.0f);
        if (board.Settled() && board.EffectsDone())
            FillBusy(board);
        for (const auto& block : board.Blocks())
            falling += block->state == Game::BlockState::Falling;
    }
    state.counters["falling_blocks"] = falling / static_cast<double>(state.iterations());
}

BENCHMARK(BoardAdvanceBusy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
