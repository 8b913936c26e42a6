#include "OpenGLDevice.h"

#include "frame/OpenGLClass.h"

#include <GL/gl.h>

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
    Engine::DrawQuad(x, y, w, h, coords);
}

} // namespace Engine
