/*
 * Applies each call directly to OpenGL's current matrix, and does nothing while the shared core
 * has no context. Depth is left alone: no z shift, z scale 1.
 */
#include "Matrix.h"

#include <GL/gl.h>

namespace Zorvane
{

void Matrix::Push()
{
    if (Shared->Context != nullptr)
        glPushMatrix();
}

void Matrix::Pop()
{
    if (Shared->Context != nullptr)
        glPopMatrix();
}

void Matrix::Translate(float x, float y)
{
    if (Shared->Context != nullptr)
        glTranslatef(x, y, 0);
}

void Matrix::Scale(float x, float y)
{
    if (Shared->Context != nullptr)
        glScalef(x, y, 1);
}

void Matrix::Rotate(float degrees)
{
    if (Shared->Context != nullptr)
        glRotatef(degrees, 0, 0, 1);
}

} // namespace Zorvane
