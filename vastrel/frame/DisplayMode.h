#pragma once

namespace Engine
{

// One display mode as the platform lists it. BitsPerPixel counts the bytes a pixel takes, times 8
// (an XRGB mode with 24 significant bits is 32 bits per pixel here).
struct DisplayMode
{
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;

    DisplayMode() = default;
    DisplayMode(int width, int height, int bitsPerPixel = 32)
        : Width(width), Height(height), BitsPerPixel(bitsPerPixel)
    {
    }
};

} // namespace Engine
