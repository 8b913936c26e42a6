#pragma once

#include "Core.h"
#include "RefCounted.h"

#include <memory>

namespace Zorvane
{

// ZvWindow over the SDL window; headless, it only keeps the size it is given.
class Window : public RefCounted<ZvWindow>
{
public:
    explicit Window(std::shared_ptr<Core> core) : Shared(std::move(core)) {}
    void SetCaption(const char* text, int reserved) override;
    void* Handle() override;
    int Width() override;
    int Height() override;
    bool SetMode(int fullscreen, int width, int height, int bitsPerPixel, int refreshRate) override;

private:
    std::shared_ptr<Core> Shared;
};

} // namespace Zorvane
