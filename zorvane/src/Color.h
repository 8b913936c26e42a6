/*
 * Declares the colour object, which shares ownership of Core so that the GL context its calls test
 * for and draw with cannot go before it.
 */
#pragma once

#include "Core.h"
#include "RefCounted.h"

#include <memory>

namespace Zorvane
{

// ZvColor: the OpenGL current and clear colours.
class Color : public RefCounted<ZvColor>
{
public:
    explicit Color(std::shared_ptr<Core> core) : Shared(std::move(core)) {}
    void Set(float r, float g, float b, float a) override;
    void SetBytes(int r, int g, int b, int a) override;
    void SetClear(float r, float g, float b, float a) override;

private:
    std::shared_ptr<Core> Shared;
};

} // namespace Zorvane
