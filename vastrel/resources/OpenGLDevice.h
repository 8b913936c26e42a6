#pragma once

#include "GraphicsDevice.h"

namespace Engine
{

// The graphics calls on the current OpenGL 1.1 context, drawing through the renderer; used only
// while a context is current.
class OpenGLDevice : public GraphicsDevice
{
public:
    bool IsNonPowerOfTwoSupported() override;
    std::uint32_t CreateTexture(std::uint32_t format, int width, int height, const void* pixels) override;
    std::uint32_t GetError() override;
    void BindTexture(std::uint32_t id) override;
    void DeleteTexture(std::uint32_t id) override;
    void DrawQuad(float x, float y, float w, float h, const TexCoords& coords) override;
};

} // namespace Engine
