/*
 * Passes the program's colours straight to OpenGL, and does nothing while the shared Core holds no
 * GL context, as in a headless run.
 */
#include "Color.h"

#include <GL/gl.h>

namespace Zorvane
{

void Color::Set(float r, float g, float b, float a)
{
    if (Shared->Context != nullptr)
        glColor4f(r, g, b, a);
}

void Color::SetBytes(int r, int g, int b, int a)
{
    if (Shared->Context != nullptr)
        glColor4ub(GLubyte(r), GLubyte(g), GLubyte(b), GLubyte(a));
}

void Color::SetClear(float r, float g, float b, float a)
{
    if (Shared->Context != nullptr)
        glClearColor(r, g, b, a);
}

} // namespace Zorvane
