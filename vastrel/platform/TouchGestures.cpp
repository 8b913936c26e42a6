/*
 * A small state machine turns finger calls into mouse events appended to the caller's list. Down
 * enters Waiting; from there Move may lead to Dragging and Tick to LongPressed, and Up or Cancel
 * returns to None. Tick has to be called regularly, or a long press is given only at the lift.
 */
#include "TouchGestures.h"

#include <cstdlib>

namespace Engine
{

namespace
{

PlatformEvent Pointer(PlatformEvent::Kind kind, int x, int y, int button = 0)
{
    PlatformEvent event = PlatformEvent::Make(kind);
    event.X = x;
    event.Y = y;
    event.Button = button;
    return event;
}

// Where a lifted finger leaves the pointer: outside every window.
const int Away = -1;

} // namespace

void TouchGestures::Down(std::int64_t finger, int x, int y, std::uint32_t now,
                         std::vector<PlatformEvent>& events)
{
    if (Current != State::None)
        return;
    Current = State::Waiting;
    Finger = finger;
    StartX = x;
    StartY = y;
    Started = now;
    events.push_back(Pointer(PlatformEvent::Kind::MouseMove, x, y));
}

void TouchGestures::Move(std::int64_t finger, int x, int y, std::vector<PlatformEvent>& events)
{
    if (Current == State::None || finger != Finger)
        return;
    if (Current == State::Waiting)
    {
        // The slop is a square with its edge included: from (100, 100) a finger at (112, 112)
        // still waits, while one at (113, 100) starts a drag.
        if (std::abs(x - StartX) <= SlopUnits && std::abs(y - StartY) <= SlopUnits)
            return;
        events.push_back(Pointer(PlatformEvent::Kind::MouseDown, StartX, StartY, 0));
        Current = State::Dragging;
    }
    if (Current == State::Dragging)
        events.push_back(Pointer(PlatformEvent::Kind::MouseMove, x, y));
}

void TouchGestures::Up(std::int64_t finger, int x, int y, std::uint32_t now,
                       std::vector<PlatformEvent>& events)
{
    if (Current == State::None || finger != Finger)
        return;
    // A hold that no look for events saw reach its length is still a long press.
    Tick(now, events);
    if (Current == State::Waiting)
    {
        events.push_back(Pointer(PlatformEvent::Kind::MouseDown, StartX, StartY, 0));
        events.push_back(Pointer(PlatformEvent::Kind::MouseUp, StartX, StartY, 0));
    }
    else if (Current == State::Dragging)
    {
        events.push_back(Pointer(PlatformEvent::Kind::MouseMove, x, y));
        events.push_back(Pointer(PlatformEvent::Kind::MouseUp, x, y, 0));
    }
    Current = State::None;
    events.push_back(Pointer(PlatformEvent::Kind::MouseMove, Away, Away));
}

void TouchGestures::Tick(std::uint32_t now, std::vector<PlatformEvent>& events)
{
    // Unsigned subtraction survives the tick counter's wrap: Started 4294967196 and now 400 give
    // 500, which is long enough.
    if (Current != State::Waiting || now - Started < LongPressTicks)
        return;
    events.push_back(Pointer(PlatformEvent::Kind::MouseDown, StartX, StartY, 2));
    events.push_back(Pointer(PlatformEvent::Kind::MouseUp, StartX, StartY, 2));
    // Leaving Waiting keeps later ticks and the lift from pressing again.
    Current = State::LongPressed;
}

void TouchGestures::Cancel(std::vector<PlatformEvent>& events)
{
    // Only a drag has a button down: Waiting has pressed nothing yet, and LongPressed has already
    // released its button.
    if (Current == State::Dragging)
        events.push_back(Pointer(PlatformEvent::Kind::MouseUp, Away, Away, 0));
    Current = State::None;
}

} // namespace Engine
