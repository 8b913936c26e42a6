#pragma once

#include "OpenGLClass.h"

namespace Engine
{

// Quads drawn while the scope lives are plain colour, the bound texture unused.
class UntexturedScope
{
public:
    UntexturedScope() { SetTexturing(false); }
    ~UntexturedScope() { SetTexturing(true); }
    UntexturedScope(const UntexturedScope&) = delete;
    UntexturedScope& operator=(const UntexturedScope&) = delete;
};

} // namespace Engine
