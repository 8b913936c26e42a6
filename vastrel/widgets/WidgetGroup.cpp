#include "WidgetGroup.h"

#include "frame/OpenGLClass.h"

#include <GL/gl.h>

namespace Engine
{

void WidgetGroup::Draw()
{
    PushColor(Color);
    glDisable(GL_TEXTURE_2D);
    DrawQuad(Rect(0, 0, Size.x, Size.y));
    glEnable(GL_TEXTURE_2D);
    PopColor();
}

} // namespace Engine
