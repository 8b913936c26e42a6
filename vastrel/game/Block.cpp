#include "Block.h"

#include <algorithm>

namespace Game
{

void Block::Integrate(float dt)
{
    switch (state)
    {
    case BlockState::Falling:
    {
        const Engine::Vector a(direction.x * acceleration.x, direction.y * acceleration.y);
        velocity.x += a.x * dt;
        velocity.y += a.y * dt;
        const Engine::Vector d(velocity.x * dt + a.x * dt * dt / 2.0f,
                               velocity.y * dt + a.y * dt * dt / 2.0f);
        offset.x += d.x;
        offset.y += d.y;
        position.x += d.x;
        position.y += d.y;
        break;
    }
    case BlockState::Lost:
    {
        angle += spin * dt;
        scale = std::max(0.0f, scale - 1.5f * dt);
        const Engine::Vector d(velocity.x * dt, velocity.y * dt);
        offset.x += d.x;
        offset.y += d.y;
        position.x += d.x;
        position.y += d.y;
        break;
    }
    case BlockState::Filling:
        alpha = std::max(0.0f, alpha - 4.0f * dt);
        break;
    case BlockState::Collected:
        alpha -= 3.0f * dt;
        scale += dt / 2.0f;
        angle += 2.0f * spin * dt;
        alpha = std::max(0.0f, alpha);
        break;
    case BlockState::Resting:
        break;
    }
}

} // namespace Game
