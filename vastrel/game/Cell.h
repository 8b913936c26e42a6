#pragma once

#include "frame/Point.h"
#include "frame/Vector.h"

#include <cstdint>

namespace Game
{

struct Block;

enum class CellKind : std::int32_t
{
    Hole = 0,   // " ": the abyss; swallows stones, is filled by plates
    Open = 1,   // ".": blocks fall through it
    Wall = 2,   // "0": no block ever enters it
    Target = 3, // "*": the yellow cell; collects stones, plates treat it as open
};

// One position of the board. Cells are created once with the board; a rotation moves the cell
// objects (with the blocks linked to them) rather than copying their contents.
struct Cell
{
    CellKind Kind = CellKind::Hole;
    Engine::Point Position;        // always the cell's place in the grid
    Engine::Vector DrawPosition;   // interpolated grid position, meaningful while rotating
    Engine::Point TargetPosition;  // where the cell goes when the current rotation completes
    Block* CurrentBlock = nullptr; // not owned: the block resting here or falling into this cell
    float Readiness = 1.0f;        // 1 when a block may start into this cell; regrows after one leaves
};

} // namespace Game
