/*
 * Switches 2D texturing on or off; without a context, or for units except 0, nothing happens.
 */
#include "Texture.h"

#include <GL/gl.h>

namespace Zorvane
{

void Texture::Disable(int unit)
{
    if (Shared->Context != nullptr && unit == 0)
        glDisable(GL_TEXTURE_2D);
}

void Texture::Enable(int unit)
{
    if (Shared->Context != nullptr && unit == 0)
        glEnable(GL_TEXTURE_2D);
}

} // namespace Zorvane
