/*
 * Advances a popup's progress by the frame time and derives its scale, angle, rise and alpha from
 * that progress alone.
 */
#include "ScorePopup.h"

#include "frame/Math.h"

#include <algorithm>

namespace Game
{

void ScorePopup::Animate(float dt)
{
    Progress = std::min(1.0f, Progress + dt / LifeTime);
    Angle = 0.0f;
    if (Progress < 0.35f)
    {
        Scale = Engine::EaseInOut(Progress / 0.35f);
    }
    else if (Progress < 0.65f)
    {
        Scale = 1.0f;
        // Two full swings over the middle stretch, starting and ending at zero degrees.
        Angle = 10.0f * Engine::Sin(((Progress - 0.35f) / 0.3f) * 4.0f * Engine::Pi);
    }
    else
    {
        Scale = Engine::EaseOut((Progress - 0.65f) / 0.35f);
    }
    Offset = Engine::Vector(0.0f, Engine::EaseInOut(Progress) * 45.0f);
    Alpha = Scale;
}

} // namespace Game
