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
    GLfloat current[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // stays clear without a context: blended
    glGetFloatv(GL_CURRENT_COLOR, current);
    const bool opaque = current[3] >= 1.0f;
    if (opaque)
        glDisable(GL_BLEND);
    DrawQuad(Rect(0, 0, Size.x, Size.y));
    if (opaque)
        glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    PopColor();
}

} // namespace Engine
