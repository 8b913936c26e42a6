#pragma once

#include "frame/TexCoords.h"

#include <cstdint>

namespace Engine
{

// Pixel formats of a decoded image; the values are OpenGL's GL_RGB, GL_RGBA and GL_ALPHA. An
// RGBA picture whose colour is white throughout (a glyph atlas) is kept as its alpha alone: drawn
// modulated by the current colour, an alpha texel gives what a white RGBA texel gives.
constexpr std::uint32_t FormatRGB = 0x1907;
constexpr std::uint32_t FormatRGBA = 0x1908;
constexpr std::uint32_t FormatAlpha = 0x1906;

// The few graphics calls textures and fonts make. The program uses the OpenGL device; tests of
// loaders and metrics install a recording device so that they run without a window or context.
class GraphicsDevice
{
public:
    virtual ~GraphicsDevice() = default;

    virtual bool IsNonPowerOfTwoSupported() = 0;
    // Generates one texture name, binds it, sets linear filtering and loads level 0, kept in the
    // format, from rows of tightly packed 8-bit pixels of that format, bottom row first. Returns
    // the new name.
    virtual std::uint32_t CreateTexture(std::uint32_t format, int width, int height, const void* pixels) = 0;
    // The pending error code of the device, 0 for none.
    virtual std::uint32_t GetError() = 0;
    virtual void BindTexture(std::uint32_t id) = 0;
    virtual void DeleteTexture(std::uint32_t id) = 0;
    // One textured quad with the current colour; binds nothing.
    virtual void DrawQuad(float x, float y, float w, float h, const TexCoords& coords) = 0;

    // The device in use: the OpenGL one unless another was installed. Never null.
    static GraphicsDevice& Current();
    // Installs a device (not owned; it must outlive its use) or, with null, the OpenGL one again.
    static void SetCurrent(GraphicsDevice* device);
};

} // namespace Engine
