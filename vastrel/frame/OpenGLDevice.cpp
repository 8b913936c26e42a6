#include "OpenGLDevice.h"

#include "OpenGLClass.h"

#include <GL/gl.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace Engine
{

bool OpenGLDevice::IsNonPowerOfTwoSupported()
{
    return Engine::IsNonPowerOfTwoSupported();
}

std::uint32_t OpenGLDevice::CreateTexture(std::uint32_t format, int width, int height, const void* pixels)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // The rows are tightly packed; OpenGL's default unpacking would start each row on a 4-byte
    // boundary and skew an image whose rows are not a multiple of 4 bytes long (RGB or alpha).
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // The browser's fixed-function emulation modulates by the texel as WebGL samples it, and WebGL
    // samples an alpha texture as black: such a picture goes up as white luminance with its alpha,
    // which draws as the alpha texture does in OpenGL. One little-endian 16-bit word a pixel
    // (WebAssembly's byte order: luminance first), the block not zeroed first (the title's atlas has
    // four million pixels); should memory run out, the alpha goes up as it is and draws dark.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::unique_ptr<std::uint16_t, void (*)(void*)> widened(
        format == FormatAlpha && pixels != nullptr
            ? static_cast<std::uint16_t*>(std::malloc(count * sizeof(std::uint16_t) + 1))
            : nullptr,
        std::free);
    if (widened)
    {
        const auto* alpha = static_cast<const std::uint8_t*>(pixels);
        for (std::size_t i = 0; i < count; ++i)
            widened.get()[i] = static_cast<std::uint16_t>(0xFFu | static_cast<unsigned>(alpha[i]) << 8);
        format = GL_LUMINANCE_ALPHA;
        pixels = widened.get();
    }
#endif
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return id;
}

std::uint32_t OpenGLDevice::GetError()
{
    return glGetError();
}

void OpenGLDevice::BindTexture(std::uint32_t id)
{
    glBindTexture(GL_TEXTURE_2D, id);
}

void OpenGLDevice::DeleteTexture(std::uint32_t id)
{
    const GLuint name = id;
    glDeleteTextures(1, &name);
}

void OpenGLDevice::DrawQuad(float x, float y, float w, float h, const TexCoords& coords)
{
    glBegin(GL_QUADS);
    glTexCoord2f(coords.u0, coords.v0);
    glVertex3f(x, y, 0.0f);
    glTexCoord2f(coords.u1, coords.v0);
    glVertex3f(x + w, y, 0.0f);
    glTexCoord2f(coords.u1, coords.v1);
    glVertex3f(x + w, y + h, 0.0f);
    glTexCoord2f(coords.u0, coords.v1);
    glVertex3f(x, y + h, 0.0f);
    glEnd();
}

void OpenGLDevice::SetColor(const ColorF& color)
{
    glColor4f(color.r, color.g, color.b, color.a);
}

void OpenGLDevice::SetTexturing(bool on)
{
    if (on)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void OpenGLDevice::SetBlending(bool on)
{
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void OpenGLDevice::PushTransform()
{
    glPushMatrix();
}

void OpenGLDevice::PopTransform()
{
    glPopMatrix();
}

void OpenGLDevice::Translate(float x, float y)
{
    glTranslatef(x, y, 0.0f);
}

void OpenGLDevice::Rotate(float degrees)
{
    glRotatef(degrees, 0.0f, 0.0f, 1.0f);
}

void OpenGLDevice::Scale(float x, float y)
{
    glScalef(x, y, 1.0f);
}

void OpenGLDevice::GetTransform(float matrix[16])
{
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
}

void OpenGLDevice::ClearViewport(const ColorF& color)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A clear ignores the viewport; the scissor keeps it to the viewport's pixels.
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace Engine
