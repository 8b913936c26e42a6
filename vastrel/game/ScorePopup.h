#pragma once

#include "frame/Point.h"
#include "frame/String.h"
#include "frame/Vector.h"

namespace Game
{

// A floating score text: grows in, wobbles, then shrinks away while rising, over 1.5 seconds.
struct ScorePopup
{
    float Progress = 0.0f; // 0..1 over the popup's life
    float Scale = 0.0f;
    float Alpha = 0.0f;      // equals Scale
    float Angle = 0.0f;      // degrees
    Engine::Vector Offset;   // rise above the anchor
    Engine::Vector Position; // anchor: the centre of the cell of the event, absolute board position
    Engine::Point Size;      // the text's size in its font; (0, 0) until measured
    Engine::WideString Text; // "+15", "-30", ...

    static constexpr float LifeTime = 1.5f;

    void Animate(float dt);
};

} // namespace Game
