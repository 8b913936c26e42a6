#pragma once

#include "frame/Point.h"
#include "frame/Vector.h"

#include <cstdint>

namespace Game
{

struct Cell;

enum class BlockKind : std::int32_t
{
    Stone = 0, // red, "S"
    Plate = 1, // gray, "P"
};

enum class BlockState : std::int32_t
{
    Resting = 0,
    Falling = 1,   // moving from the cell above into its cell (the destination)
    Lost = 2,      // a stone that fell into a hole: drifts, spins and shrinks away
    Filling = 3,   // a plate that fell into a hole: fades out over the now open cell
    Collected = 4, // a stone that reached the yellow cell: spins, grows and fades out
};

// A loose block of the board. While resting or falling, Position is the drawing offset from its
// cell's corner; in the three leaving states it is an absolute board position.
struct Block
{
    Engine::Vector Offset; // travelled since the last change of cell
    Engine::Vector Position;
    Cell* CurrentCell = nullptr; // not owned; none in the leaving states
    BlockKind Kind = BlockKind::Stone;
    float Alpha = 1.0f;
    float Angle = 0.0f; // degrees
    float Scale = 1.0f;
    float Spin = 0.0f; // degrees per second, chosen when a stone leaves the board
    Engine::Vector Velocity;
    Engine::Vector Acceleration{75.0f, 75.0f};
    Engine::Point Direction;
    BlockState State = BlockState::Resting;

    // Moves the block over dt seconds according to its state.
    void Integrate(float dt);
};

} // namespace Game
