#include "platform/TouchGestures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using Engine::PlatformEvent;
using Engine::TouchGestures;
using Kind = Engine::PlatformEvent::Kind;

namespace
{

// One step of the fingers: 'd' down, 'm' move, 'u' up, 't' a look for events with no finger event.
struct Step
{
    char What;
    int Finger;
    int X, Y;
    unsigned Time;
};

struct GestureCase
{
    const char* Name;
    std::vector<Step> Steps;
    // The mouse's events, in order: "move X,Y", "down B X,Y", "up B X,Y" (B: 0 left, 2 right).
    std::vector<std::string> Expected;
};

std::ostream& operator<<(std::ostream& out, const GestureCase& test)
{
    return out << test.Name;
}

std::string Describe(const PlatformEvent& event)
{
    std::ostringstream text;
    if (event.Type == Kind::MouseMove)
        text << "move ";
    else if (event.Type == Kind::MouseDown)
        text << "down " << event.Button << " ";
    else if (event.Type == Kind::MouseUp)
        text << "up " << event.Button << " ";
    else
        text << "other ";
    text << event.X << "," << event.Y;
    return text.str();
}

class TouchGesture : public testing::TestWithParam<GestureCase>
{
};

TEST_P(TouchGesture, GivesTheMouseEvents)
{
    TouchGestures touch;
    std::vector<PlatformEvent> events;
    for (const Step& step : GetParam().Steps)
    {
        if (step.What == 'd')
            touch.Down(step.Finger, step.X, step.Y, step.Time, events);
        else if (step.What == 'm')
            touch.Move(step.Finger, step.X, step.Y, events);
        else if (step.What == 'u')
            touch.Up(step.Finger, step.X, step.Y, step.Time, events);
        else
            touch.Tick(step.Time, events);
    }
    std::vector<std::string> described;
    for (const PlatformEvent& event : events)
        described.push_back(Describe(event));
    EXPECT_EQ(described, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchGesture,
    testing::Values(
        // A tap presses and releases the left button where the finger landed, once it lifts.
        GestureCase{"Tap",
                    {{'d', 1, 100, 200, 1000}, {'t', 0, 0, 0, 1100}, {'u', 1, 102, 199, 1150}},
                    {"move 100,200", "down 0 100,200", "up 0 100,200", "move -1,-1"}},
        // A tap whose finger wandered within the slop is still a tap at the landing point.
        GestureCase{"TapWithinTheSlop",
                    {{'d', 1, 100, 200, 1000}, {'m', 1, 112, 188, 0}, {'u', 1, 112, 188, 1200}},
                    {"move 100,200", "down 0 100,200", "up 0 100,200", "move -1,-1"}},
        // Held still: the right button once the hold is long enough, nothing more at the lift.
        GestureCase{"LongPress",
                    {{'d', 1, 50, 60, 1000},
                     {'t', 0, 0, 0, 1499},
                     {'t', 0, 0, 0, 1500},
                     {'t', 0, 0, 0, 1600},
                     {'u', 1, 50, 60, 2000}},
                    {"move 50,60", "down 2 50,60", "up 2 50,60", "move -1,-1"}},
        // A long hold that no look for events saw end is a long press at the lift, not a tap.
        GestureCase{"LongPressSeenOnlyAtTheLift",
                    {{'d', 1, 50, 60, 1000}, {'u', 1, 50, 60, 1700}},
                    {"move 50,60", "down 2 50,60", "up 2 50,60", "move -1,-1"}},
        // Beyond the slop: the left button pressed where the finger landed and dragged.
        GestureCase{"Drag",
                    {{'d', 1, 100, 100, 1000},
                     {'m', 1, 113, 100, 0},
                     {'t', 0, 0, 0, 2000},
                     {'m', 1, 150, 90, 0},
                     {'u', 1, 160, 90, 2100}},
                    {"move 100,100", "down 0 100,100", "move 113,100", "move 150,90", "move 160,90",
                     "up 0 160,90", "move -1,-1"}},
        // A second finger does nothing while the first is down; its lift does not end the first.
        GestureCase{"SecondFingerIgnored",
                    {{'d', 1, 10, 10, 1000},
                     {'d', 2, 300, 300, 1050},
                     {'m', 2, 400, 400, 0},
                     {'u', 2, 400, 400, 1100},
                     {'u', 1, 10, 10, 1200}},
                    {"move 10,10", "down 0 10,10", "up 0 10,10", "move -1,-1"}},
        // Once the first has lifted, the next finger counts.
        GestureCase{
            "TwoTapsInTurn",
            {{'d', 1, 10, 10, 1000}, {'u', 1, 10, 10, 1100}, {'d', 2, 20, 30, 1200}, {'u', 2, 20, 30, 1300}},
            {"move 10,10", "down 0 10,10", "up 0 10,10", "move -1,-1", "move 20,30", "down 0 20,30",
             "up 0 20,30", "move -1,-1"}},
        // The tick counter wraps around: 400 ms held across it are a tap.
        GestureCase{"HoldAcrossTheTicksWrap",
                    {{'d', 1, 5, 5, 0xFFFFFF80u}, {'t', 0, 0, 0, 0x100u}, {'u', 1, 5, 5, 0x110u}},
                    {"move 5,5", "down 0 5,5", "up 0 5,5", "move -1,-1"}}),
    [](const testing::TestParamInfo<GestureCase>& tested) { return std::string(tested.param.Name); });

TEST(TouchGestureCancel, ReleasesADraggedButtonAndForgetsTheFinger)
{
    TouchGestures touch;
    std::vector<PlatformEvent> events;
    touch.Down(1, 100, 100, 1000, events);
    touch.Move(1, 200, 100, events);
    events.clear();
    touch.Cancel(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Describe(events[0]), "up 0 -1,-1");
    events.clear();
    // Its lift comes too late to do anything; a new finger counts.
    touch.Up(1, 200, 100, 1100, events);
    touch.Tick(5000, events);
    EXPECT_TRUE(events.empty());
    touch.Down(2, 7, 8, 6000, events);
    EXPECT_EQ(events.size(), 1u);
}

} // namespace
