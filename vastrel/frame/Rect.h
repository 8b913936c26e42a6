#pragma once

#include "Point.h"

class TiXmlElement;

namespace Engine
{

// An integer rectangle: left, bottom, width, height. Half-open: the right and top edges are outside.
struct Rect
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    Rect() = default;
    Rect(int left, int bottom, int width, int height) : x(left), y(bottom), w(width), h(height) {}

    bool Contains(const Point& p) const { return x <= p.x && p.x < x + w && y <= p.y && p.y < y + h; }
    Point Position() const { return Point(x, y); }
    void Move(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    bool operator==(const Rect& other) const
    {
        return x == other.x && y == other.y && w == other.w && h == other.h;
    }

    // Reads "x", "y", "w", "h" as integers; absent or unparsable ones leave their field as it was.
    void Load(const TiXmlElement* element);
};

} // namespace Engine
