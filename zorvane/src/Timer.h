#pragma once

#include "Core.h"
#include "RefCounted.h"

#include <memory>

namespace Zorvane
{

// ZvTimer: the real clock and the loop counters.
class Timer : public RefCounted<ZvTimer>
{
public:
    explicit Timer(std::shared_ptr<Core> core) : Shared(std::move(core)) {}
    double Time() override;
    double FrameTime() override;
    int UpdatesDone() override;
    int FramesDone() override;

private:
    std::shared_ptr<Core> Shared;
};

} // namespace Zorvane
