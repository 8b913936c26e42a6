#include "Utils.h"

#include <cmath>

bool BoxOverlap(float x, float y, float r, float left, float bottom, float width, float height)
{
    return x + r >= left && left + width >= x - r && y + r >= bottom && bottom + height >= y - r;
}

float RoundHalfEven(float value)
{
    // nearbyint follows the current rounding mode, which the game never changes from the
    // default round-to-nearest-even.
    return std::nearbyint(value);
}
