#pragma once

#include "game/Board.h"

// The busy board of the frame benchmarks: every cell above the bottom row holds a stone or a
// plate, and the bottom row alternates holes and yellow cells, so the columns pour down
// continuously (falling, lost, collected and filling blocks, score popups) until the board is
// empty; the caller then fills it again.
inline void FillBusyBoard(Game::Board& board)
{
    board.Clear();
    for (int x = 0; x < Game::Board::Size; ++x)
    {
        board.SetCell(x, 0, x % 2 == 0 ? Game::CellKind::Hole : Game::CellKind::Target);
        for (int y = 1; y < Game::Board::Size; ++y)
            board.AddBlock(x, y, (x + y) % 5 == 0 ? Game::BlockKind::Plate : Game::BlockKind::Stone);
    }
}
