#pragma once

#include "Point.h"

namespace Engine
{

// A float position or direction in screen units.
struct Vector
{
    float x = 0.0f;
    float y = 0.0f;

    Vector() = default;
    Vector(float vx, float vy) : x(vx), y(vy) {}
    explicit Vector(const Point& point) : x(static_cast<float>(point.x)), y(static_cast<float>(point.y)) {}

    bool operator==(const Vector& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Vector& other) const { return !(*this == other); }
};

} // namespace Engine
