#pragma once

#include <cstdint>
#include <functional>

namespace Engine
{

class PlatformInterface;

// The frame clock: measures the real time between frames in platform ticks and runs the update
// callback once per frame. Held by the renderer; the window pauses it while it has no focus.
class FrameClock
{
public:
    using UpdateFunction = std::function<void(float seconds)>;

    explicit FrameClock(PlatformInterface& platform) : Platform(platform) {}

    // Replaces the callback run by Tick; an empty one runs nothing.
    void SetUpdateCallback(UpdateFunction callback) { UpdateCallback = std::move(callback); }

    // False while paused or when the tick count has not moved since the last frame. Otherwise
    // takes the elapsed time (unsigned 32-bit difference, so a wrap of the counter still gives
    // the true small time), runs the update callback with it in seconds and returns true.
    bool Tick();
    void Pause() { Paused = true; }
    // The next frame measures from now, not from the frame before the pause.
    void Resume();

    bool IsPaused() const { return Paused; }
    std::uint32_t GetLastTick() const { return LastTick; }

private:
    PlatformInterface& Platform;
    UpdateFunction UpdateCallback;
    std::uint32_t LastTick = 0;
    bool Paused = false;
};

} // namespace Engine
