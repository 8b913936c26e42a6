#pragma once

#include "Color.h"
#include "OpenGLClass.h"

namespace Engine
{

// A tint of everything drawn while the scope lives: pushed on the current renderer's colour stack
// when made, popped when left. A colour multiplies the one below it; an alpha scales its opacity.
class ColorScope
{
public:
    explicit ColorScope(const Color& color) { PushColor(color); }
    explicit ColorScope(float alpha) { PushAlpha(alpha); }
    ~ColorScope() { PopColor(); }
    ColorScope(const ColorScope&) = delete;
    ColorScope& operator=(const ColorScope&) = delete;
};

} // namespace Engine
