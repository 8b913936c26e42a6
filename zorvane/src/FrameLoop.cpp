#include "FrameLoop.h"

#include <algorithm>
#include <cmath>

namespace Zorvane
{

FrameLoop::FrameLoop(int rate) : UpdateRate(std::max(1, rate)), MaxSteps(std::max(1, UpdateRate / 4)) {}

void FrameLoop::Start(double now)
{
    Origin = now;
    StepsCounted = 0;
}

int FrameLoop::StepsDue(double now)
{
    // Steps are counted from the origin rather than accumulated, so that no rounding drift
    // builds up over a long run; the first step is due at the origin itself.
    const long long due = (long long)std::floor((now - Origin) * UpdateRate) + 1;
    long long steps = due - StepsCounted;
    if (steps <= 0)
        return 0;
    if (steps > MaxSteps)
    {
        StepsCounted += steps - MaxSteps;
        steps = MaxSteps;
    }
    StepsCounted += steps;
    return int(steps);
}

void FrameLoop::Run(Host& host)
{
    Start(host.Now());
    while (!host.Quitting())
    {
        host.PumpMessages();
        if (host.Quitting())
            break;
        const int steps = StepsDue(host.Now());
        for (int i = 0; i < steps && !host.Quitting(); ++i)
            host.Update();
        if (host.Quitting())
            break;
        host.Idle();
        if (host.Quitting())
            break;
        host.Render();
    }
}

} // namespace Zorvane
