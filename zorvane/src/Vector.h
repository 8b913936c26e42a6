/*
 * Declares vector arithmetic as a reference-counted object that, unlike Texture or Timer, holds no
 * Core, so its results depend on the arguments alone.
 */
#pragma once

#include "Core.h"
#include "RefCounted.h"

#include <memory>

namespace Zorvane
{

// ZvVector: three-float arithmetic; needs no window.
class Vector : public RefCounted<ZvVector>
{
public:
    Vector() = default;
    ZvVec3 Make(float x, float y, float z) override;
    ZvVec3 Add(ZvVec3 a, ZvVec3 b) override;
    ZvVec3 Sub(ZvVec3 a, ZvVec3 b) override;
    ZvVec3 Scale(ZvVec3 v, float s) override;
    float Length(ZvVec3 v) override;
    float Dot(ZvVec3 a, ZvVec3 b) override;
};

} // namespace Zorvane
