/*
 * Turns the GraphicsDevice calls into fixed-function OpenGL calls; colour, bound texture, switches
 * and matrix live in the context, so a call affects the draws after it.
 */
#pragma once

#include "GraphicsDevice.h"

namespace Engine
{

// The graphics calls on the current OpenGL 1.1 context; used only while a context is current.
class OpenGLDevice : public GraphicsDevice
{
public:
    bool IsNonPowerOfTwoSupported() override;
    // The new texture stays bound to GL_TEXTURE_2D in place of the earlier one.
    std::uint32_t CreateTexture(std::uint32_t format, int width, int height, const void* pixels) override;
    std::uint32_t GetError() override;
    void BindTexture(std::uint32_t id) override;
    void DeleteTexture(std::uint32_t id) override;
    void DrawQuad(float x, float y, float w, float h, const TexCoords& coords) override;
    void SetColor(const ColorF& color) override;
    void SetTexturing(bool on) override;
    void SetBlending(bool on) override;
    void PushTransform() override;
    void PopTransform() override;
    void Translate(float x, float y) override;
    void Rotate(float degrees) override;
    void Scale(float x, float y) override;
    void GetTransform(float matrix[16]) override;
    // Fills at full alpha whatever color.a holds, and leaves the scissor test off.
    void ClearViewport(const ColorF& color) override;
};

} // namespace Engine
