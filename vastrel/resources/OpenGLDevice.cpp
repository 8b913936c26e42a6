#include "OpenGLDevice.h"

#include <GL/gl.h>
#include <cstring>

namespace Engine
{

bool OpenGLDevice::IsNonPowerOfTwoSupported()
{
    // The extension string is split on blanks so that a longer name containing this one does not count.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions)
        return false;
    const char* name = "GL_ARB_texture_non_power_of_two";
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name))
    {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

std::uint32_t OpenGLDevice::CreateTexture(std::uint32_t format, int width, int height, const void* pixels)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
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

} // namespace Engine
