#pragma once

#include "frame/PlatformEvent.h"

#include <cstdint>
#include <vector>

namespace Engine
{

// Turns one finger on a touch screen into the mouse's events, in window units (origin top left):
// a tap is a press and release of the left button where the finger went down, given as the finger
// lifts; a finger held still for LongPressTicks is a press and release of the right button at
// once (the board's counter-clockwise turn), and its lift does nothing more; a finger that moves
// farther than SlopUnits before either presses the left button where it went down and drags it
// until it lifts. A finger that lifts moves the pointer off the window, so that no button stays
// lit under a finger that has gone. Only the first finger down counts until it lifts; the others
// are ignored. Holds no platform state: the caller gives the times and positions.
class TouchGestures
{
public:
    static const std::uint32_t LongPressTicks = 500;
    static const int SlopUnits = 12;

    void Down(std::int64_t finger, int x, int y, std::uint32_t now, std::vector<PlatformEvent>& events);
    void Move(std::int64_t finger, int x, int y, std::vector<PlatformEvent>& events);
    void Up(std::int64_t finger, int x, int y, std::uint32_t now, std::vector<PlatformEvent>& events);
    // Called whenever events are looked for: gives the long press once the finger has been held
    // long enough.
    void Tick(std::uint32_t now, std::vector<PlatformEvent>& events);
    // Forgets the finger (the window lost the focus); a dragged left button is released.
    void Cancel(std::vector<PlatformEvent>& events);

private:
    enum class State
    {
        None,    // no finger counts
        Waiting, // down, neither moved nor held long yet
        Dragging,
        LongPressed,
    };

    State Current = State::None;
    std::int64_t Finger = 0;
    int StartX = 0;
    int StartY = 0;
    std::uint32_t Started = 0;
};

} // namespace Engine
