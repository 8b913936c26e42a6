/*
 * Moves or fades a single block by one time step, picking the rule from its State. The changes of
 * state and the removal of finished blocks are left to Board.
 */
#include "Block.h"

#include <algorithm>

namespace Game
{

void Block::Integrate(float dt)
{
    switch (State)
    {
    case BlockState::Falling:
    {
        const Engine::Vector a(Direction.x * Acceleration.x, Direction.y * Acceleration.y);
        Velocity.x += a.x * dt;
        Velocity.y += a.y * dt;
        const Engine::Vector d(Velocity.x * dt + a.x * dt * dt / 2.0f,
                               Velocity.y * dt + a.y * dt * dt / 2.0f);
        // Offset and Position take the same step: Offset measures the path that Board compares
        // with the cell size, while Position is where the block is drawn.
        Offset.x += d.x;
        Offset.y += d.y;
        Position.x += d.x;
        Position.y += d.y;
        break;
    }
    case BlockState::Lost:
    {
        Angle += Spin * dt;
        // Clamped to exactly 0, which Board tests for; from 1 this takes two thirds of a second.
        Scale = std::max(0.0f, Scale - 1.5f * dt);
        const Engine::Vector d(Velocity.x * dt, Velocity.y * dt);
        Offset.x += d.x;
        Offset.y += d.y;
        Position.x += d.x;
        Position.y += d.y;
        break;
    }
    case BlockState::Filling:
        Alpha = std::max(0.0f, Alpha - 4.0f * dt);
        break;
    case BlockState::Collected:
        Alpha -= 3.0f * dt;
        Scale += dt / 2.0f;
        Angle += 2.0f * Spin * dt;
        Alpha = std::max(0.0f, Alpha);
        break;
    case BlockState::Resting:
        break;
    }
}

} // namespace Game
