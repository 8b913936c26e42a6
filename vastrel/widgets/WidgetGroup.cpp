#include "WidgetGroup.h"

#include "frame/OpenGLClass.h"

#include <GL/gl.h>

namespace Engine
{

void WidgetGroup::Draw()
{
    PushColor(Color);
    glDisable(GL_TEXTURE_2D);
    // An opaque fill gives the same pixels blended or not; unblended, the rasteriser does not read
    // the framebuffer back, and a screen's background is the largest fill of its frame.
    const bool opaque = CurrentColor().a >= 1.0f;
    if (opaque)
        glDisable(GL_BLEND);
    DrawQuad(Rect(0, 0, Size.x, Size.y));
    if (opaque)
        glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    PopColor();
}

} // namespace Engine
