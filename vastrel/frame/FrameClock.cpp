/*
 * Turns platform ticks into frame times: with LastTick at 1000 and now at 1016, the callback gets
 * 0.016 seconds, and LastTick moves on first.
 */
#include "FrameClock.h"

#include "PlatformInterface.h"

namespace Engine
{

bool FrameClock::Tick()
{
    if (Paused)
        return false;
    const std::uint32_t now = Platform.GetTicks();
    if (now == LastTick)
        return false;
    const std::uint32_t elapsed = now - LastTick;
    LastTick = now;
    if (UpdateCallback)
        UpdateCallback(static_cast<float>(elapsed / 1000.0));
    return true;
}

void FrameClock::Resume()
{
    LastTick = Platform.GetTicks();
    Paused = false;
}

} // namespace Engine
