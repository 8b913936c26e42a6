#pragma once

class TiXmlElement;

namespace Engine
{

// An integer position in screen units (origin bottom left, y upwards).
struct Point
{
    int x = 0;
    int y = 0;

    Point() = default;
    Point(int px, int py) : x(px), y(py) {}

    Point& operator-=(const Point& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    Point operator-(const Point& other) const { return Point(x - other.x, y - other.y); }
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Point& other) const { return !(*this == other); }

    // Reads the attributes "x" and "y" as integers; an absent or unparsable one leaves its field as it was.
    void Load(const TiXmlElement* element);
};

} // namespace Engine
