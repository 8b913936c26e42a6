/*
 * Keeps a rectangle in floats, so that it can move by fractions of a unit.
 */
#pragma once

#include "Rect.h"

namespace Engine
{

// A float rectangle: left, bottom, width, height.
struct RectF
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    RectF() = default;
    RectF(float left, float bottom, float width, float height) : x(left), y(bottom), w(width), h(height) {}
    // Explicit, since a float holds large integers inexactly: 16777217 typically becomes
    // 16777216.0.
    explicit RectF(const Rect& rect)
        : x(static_cast<float>(rect.x)), y(static_cast<float>(rect.y)), w(static_cast<float>(rect.w)),
          h(static_cast<float>(rect.h))
    {
    }

    void Move(float dx, float dy)
    {
        x += dx;
        y += dy;
    }
};

} // namespace Engine
