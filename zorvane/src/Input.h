#pragma once

#include "Core.h"
#include "RefCounted.h"

#include <memory>

namespace Zorvane
{

// ZvInput: the key table that the messages keep, and the mouse capture.
class Input : public RefCounted<ZvInput>
{
public:
    explicit Input(std::shared_ptr<Core> core) : Shared(std::move(core)) {}
    bool KeyDown(int virtualKey) override;
    void CaptureMouse(int capture) override;

private:
    std::shared_ptr<Core> Shared;
};

} // namespace Zorvane
