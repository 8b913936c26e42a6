#include "WidgetGroup.h"

#include "frame/OpenGLClass.h"

namespace Engine
{

void WidgetGroup::Draw()
{
    PushColor(Color);
    FillRect(Rect(0, 0, Size.x, Size.y));
    PopColor();
}

} // namespace Engine
