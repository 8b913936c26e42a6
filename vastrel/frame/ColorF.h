#pragma once

#include "Color.h"

namespace Engine
{

// A float colour, 0 to 1 per component: the element of the renderer's colour stack.
struct ColorF
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    ColorF() = default;
    ColorF(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    explicit ColorF(const Color& color)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f)
    {
    }

    static ColorF White() { return ColorF(1.0f, 1.0f, 1.0f, 1.0f); }

    void Modulate(const ColorF& other)
    {
        r *= other.r;
        g *= other.g;
        b *= other.b;
        a *= other.a;
    }
};

} // namespace Engine
