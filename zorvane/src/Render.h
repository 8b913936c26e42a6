#pragma once

#include "Core.h"
#include "RefCounted.h"

#include <memory>

namespace Zorvane
{

// ZvRender: clearing, the 2D projection and screen text in the built-in font.
class Render : public RefCounted<ZvRender>
{
public:
    explicit Render(std::shared_ptr<Core> core) : Shared(std::move(core)) {}
    void Clear(int colour, int depth, int stencil) override;
    void Set2D(float left, float top, float right, float bottom) override;
    void TextOut(int font, const char* text, float x, float y) override;
    void PrepareText(int font) override;

private:
    std::shared_ptr<Core> Shared;
};

} // namespace Zorvane
