#pragma once

#include "Block.h"
#include "Cell.h"

#include <array>
#include <vector>

namespace Game
{

// The board as the player left it, to be put back by undo: every cell object with the block it
// holds, the resting and falling blocks, the counters and a turn in progress. The effects of blocks
// that have left the board (fading, spinning, score texts) are not kept; their points are.
struct BoardSnapshot
{
    static constexpr int CellCount = 144;

    // By cell object, in the board's own order; CurrentBlock is not used: BlockOfCell holds the
    // index into Blocks, or -1.
    std::array<Cell, CellCount> Cells;
    std::array<int, CellCount> BlockOfCell{};
    // In the board's order; CurrentCell is not used: CellOfBlock holds the cell object's index.
    std::vector<Block> Blocks;
    std::vector<int> CellOfBlock;
    float Score = 0.0f;
    int MoveCollected = 0;
    int MoveLost = 0;
    int Moves = 0;
    int PlatesLeft = 0;
    int StonesLeft = 0;
    float Rotation = 0.0f;
    float RotationDirection = -1.0f;
    bool Rotating = false;
    bool Settled = true;
    bool FallenSinceTurn = true;
};

} // namespace Game
