#pragma once

#include <cstdint>

class TiXmlElement;

namespace Engine
{

// An 8-bit colour; the default is opaque black. Integers given to it keep their low byte.
struct Color
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    Color() = default;
    Color(int red, int green, int blue, int alpha = 255)
        : r(static_cast<std::uint8_t>(red)), g(static_cast<std::uint8_t>(green)),
          b(static_cast<std::uint8_t>(blue)), a(static_cast<std::uint8_t>(alpha))
    {
    }

    bool operator==(const Color& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }

    // Reads "r", "g", "b", "a" as integers; each absent one keeps the component's current value.
    void Load(const TiXmlElement* element);
};

} // namespace Engine
