#include "ScorePopup.h"

#include "frame/Math.h"

#include <algorithm>

namespace Game
{

void ScorePopup::Animate(float dt)
{
    progress = std::min(1.0f, progress + dt / LifeTime);
    angle = 0.0f;
    if (progress < 0.35f)
    {
        scale = Engine::EaseInOut(progress / 0.35f);
    }
    else if (progress < 0.65f)
    {
        scale = 1.0f;
        angle = 10.0f * Engine::Sin(((progress - 0.35f) / 0.3f) * 4.0f * Engine::Pi);
    }
    else
    {
        scale = Engine::EaseOut((progress - 0.65f) / 0.35f);
    }
    offset = Engine::Vector(0.0f, Engine::EaseInOut(progress) * 45.0f);
    alpha = scale;
}

} // namespace Game
