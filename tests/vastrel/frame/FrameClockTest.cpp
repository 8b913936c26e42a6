/*
 * Checks how FrameClock turns a millisecond tick count into frames and elapsed seconds, with
 * counts set by the test instead of real time. A test puts the next count into the platform's
 * Ticks and then calls Resume, Pause or Tick. Tick's return value tells whether a frame ran, and
 * the update callback collects the seconds it was given.
 */
#include "frame/FrameClock.h"
#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <vector>

using Engine::FrameClock;
using TestSupport::ScriptedPlatform;

namespace
{

// A clock on a scripted tick count that records the elapsed times its update receives.
struct ClockRig
{
    // Declared above Clock because members are built in declaration order and Clock is constructed
    // from this one.
    ScriptedPlatform Platform;
    FrameClock Clock{Platform};
    std::vector<float> Updates;

    // The callback holds a pointer to this rig, so the rig must stay where it was built: the clock
    // of a copy would still write into the first rig's Updates.
    ClockRig()
    {
        Clock.SetUpdateCallback([this](float seconds) { Updates.push_back(seconds); });
    }
    void SetTicks(std::initializer_list<std::uint32_t> ticks) { Platform.Ticks = ticks; }
};

struct TickCase
{
    const char* Name;
    std::uint32_t Start;            // the tick the clock resumes at
    std::vector<std::uint32_t> Now; // the tick count at each later Tick
    std::vector<bool> Frames;       // what each Tick returns
    std::vector<float> Updates;     // the elapsed seconds the update callback receives
};

std::ostream& operator<<(std::ostream& out, const TickCase& test)
{
    return out << test.Name;
}

class FrameClockTicks : public testing::TestWithParam<TickCase>
{
};

TEST_P(FrameClockTicks, RunsOneUpdatePerMovedMillisecond)
{
    const TickCase& test = GetParam();
    ClockRig rig;
    rig.Platform.Ticks = {test.Start};
    rig.Clock.Resume();
    std::vector<bool> frames;
    for (std::uint32_t now : test.Now)
    {
        rig.Platform.Ticks = {now};
        frames.push_back(rig.Clock.Tick());
    }
    EXPECT_EQ(frames, test.Frames);
    // Fatal on purpose: the loop below indexes both lists by the expected size, so a shorter list
    // must end the test here.
    ASSERT_EQ(rig.Updates.size(), test.Updates.size());
    for (std::size_t i = 0; i < test.Updates.size(); ++i)
        EXPECT_FLOAT_EQ(rig.Updates[i], test.Updates[i]) << "update " << i;
}

// The wrap case needs unsigned 32-bit subtraction: 0x00000010 - 0xFFFFFFF0 is 0x20, so 32 ms or
// 0.032 s, although the count went down. In the long frame 61000 - 1000 arrives as the full 60 s,
// with no upper limit applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameClockTicks,
    testing::Values(TickCase{"TwoPassesInOneMillisecondRunOneFrame",
                             5000,
                             {5016, 5016, 5017},
                             {true, false, true},
                             {0.016f, 0.001f}},
                    TickCase{"NoFrameBeforeTheCountMoves", 5000, {5000}, {false}, {}},
                    TickCase{"WrapOfTheCountGivesTheSmallTrueTime",
                             0xFFFFFFF0u,
                             {0x00000010u, 0x00000011u},
                             {true, true},
                             {0.032f, 0.001f}},
                    TickCase{"LongFrameIsMeasuredWhole", 1000, {61000}, {true}, {60.0f}}),
    [](const testing::TestParamInfo<TickCase>& tested) { return std::string(tested.param.Name); });

TEST(FrameClock, PausedClockRunsNoUpdateAndResumeMeasuresFromTheResume)
{
    ClockRig rig;
    rig.SetTicks({1000});
    rig.Clock.Resume();
    rig.SetTicks({1010});
    EXPECT_TRUE(rig.Clock.Tick());

    rig.Clock.Pause();
    rig.SetTicks({1020});
    EXPECT_FALSE(rig.Clock.Tick());
    rig.SetTicks({9000});
    EXPECT_FALSE(rig.Clock.Tick());
    EXPECT_TRUE(rig.Clock.IsPaused());

    rig.SetTicks({9500});
    rig.Clock.Resume();
    rig.SetTicks({9507});
    EXPECT_TRUE(rig.Clock.Tick());

    // Four ticks give two updates: 1010 - 1000 is 10 ms and 9507 - 9500 is 7 ms. Measured from the
    // last frame at 1010, the second would be 8.497 s.
    ASSERT_EQ(rig.Updates.size(), 2u);
    EXPECT_FLOAT_EQ(rig.Updates[0], 0.010f);
    EXPECT_FLOAT_EQ(rig.Updates[1], 0.007f); // since the resume, not since the frame before the pause
}

TEST(FrameClock, WithoutCallbackStillCountsFrames)
{
    // Built without ClockRig, which would install a callback.
    ScriptedPlatform platform;
    FrameClock clock(platform);
    platform.Ticks = {3, 4};
    EXPECT_TRUE(clock.Tick());
    EXPECT_EQ(clock.GetLastTick(), 3u);
}

} // namespace
