#pragma once

#include "ColorF.h"
#include "TexCoords.h"

#include <cstdint>

namespace Engine
{

// Pixel formats of a decoded image; the values are OpenGL's GL_RGB, GL_RGBA and GL_ALPHA. An
// RGBA picture whose colour is white throughout (a glyph atlas) is kept as its alpha alone: drawn
// modulated by the current colour, an alpha texel gives what a white RGBA texel gives.
constexpr std::uint32_t FormatRGB = 0x1907;
constexpr std::uint32_t FormatRGBA = 0x1908;
constexpr std::uint32_t FormatAlpha = 0x1906;

// The graphics calls of everything that draws: textures, fonts, the renderer's colours, transforms
// and fills, and through them the screens. The program uses the OpenGL device; tests install a
// recording device so that loaders, metrics and a screen's drawing are checked without a window
// or context.
class GraphicsDevice
{
public:
    virtual ~GraphicsDevice() = default;

    virtual bool IsNonPowerOfTwoSupported() = 0;
    // Generates one texture name, binds it, sets linear filtering and loads level 0, kept in the
    // format, from rows of tightly packed 8-bit pixels of that format, bottom row first (the page
    // keeps an alpha picture as white luminance with alpha, which draws the same). Returns the new
    // name.
    virtual std::uint32_t CreateTexture(std::uint32_t format, int width, int height, const void* pixels) = 0;
    // The pending error code of the device, 0 for none.
    virtual std::uint32_t GetError() = 0;
    virtual void BindTexture(std::uint32_t id) = 0;
    virtual void DeleteTexture(std::uint32_t id) = 0;
    // One quad with the current colour and, when texturing is on, the bound texture; binds nothing.
    virtual void DrawQuad(float x, float y, float w, float h, const TexCoords& coords) = 0;

    // The colour every following quad is modulated by.
    virtual void SetColor(const ColorF& color) = 0;
    // Whether quads sample the bound texture (on at start) and are blended over the frame (on at start).
    virtual void SetTexturing(bool on) = 0;
    virtual void SetBlending(bool on) = 0;
    // The model-view transform: saved and restored in pairs; each step applies to what is drawn
    // after it, in the order given (rotation about the z axis, in degrees counter-clockwise).
    virtual void PushTransform() = 0;
    virtual void PopTransform() = 0;
    virtual void Translate(float x, float y) = 0;
    virtual void Rotate(float degrees) = 0;
    virtual void Scale(float x, float y) = 0;
    // The current model-view matrix, column-major.
    virtual void GetTransform(float matrix[16]) = 0;
    // Sets every pixel of the viewport to the opaque colour without shading a fragment.
    virtual void ClearViewport(const ColorF& color) = 0;

    // The device in use: the OpenGL one unless another was installed. Never null.
    static GraphicsDevice& Current();
    // Installs a device (not owned; it must outlive its use) or, with null, the OpenGL one again.
    static void SetCurrent(GraphicsDevice* device);
};

} // namespace Engine
