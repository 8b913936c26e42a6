#pragma once

#include "OpenGLClass.h"

namespace Engine
{

// A model-view transform for what is drawn while the scope lives: the transform is saved when the
// scope is made and restored when it is left. The steps apply in the order they are called.
class TransformScope
{
public:
    TransformScope() { PushTransform(); }
    ~TransformScope() { PopTransform(); }
    TransformScope(const TransformScope&) = delete;
    TransformScope& operator=(const TransformScope&) = delete;

    TransformScope& Translate(float x, float y)
    {
        Engine::Translate(x, y);
        return *this;
    }
    TransformScope& Rotate(float degrees)
    {
        Engine::Rotate(degrees);
        return *this;
    }
    TransformScope& Scale(float x, float y)
    {
        Engine::Scale(x, y);
        return *this;
    }
};

} // namespace Engine
