/*
 * Fills the panel's rectangle with its own colour, tinted for this draw only.
 */
#include "WidgetGroup.h"

#include "frame/ColorScope.h"
#include "frame/OpenGLClass.h"

namespace Engine
{

void WidgetGroup::Draw()
{
    const ColorScope tint(Color);
    FillRect(Rect(0, 0, Size.x, Size.y));
}

} // namespace Engine
