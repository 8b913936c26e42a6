#include "frame/Math.h"
#include "LogCapture.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace
{

TEST(Round, HalvesAwayFromZero)
{
    const std::pair<float, int> cases[] = {{2.5f, 3}, {-2.5f, -3}, {-0.4f, 0}, {0.4f, 0},
                                           {0.5f, 1}, {-0.5f, -1}, {1.49f, 1}, {-1.51f, -2}};
    for (const auto& [x, rounded] : cases)
        EXPECT_EQ(Round(x), rounded) << x;
}

TEST(Clamp, BoundsFirstValueLast)
{
    EXPECT_EQ(Clamp(0.0f, 1.0f, 1.5f), 1.0f);
    EXPECT_EQ(Clamp(0.0f, 1.0f, -3.0f), 0.0f);
    EXPECT_EQ(Clamp(0.0f, 1.0f, 0.25f), 0.25f);
}

TEST(Sign, ReportsNaN)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(Sign(3.0f), 1.0f);
    EXPECT_EQ(Sign(-0.001f), -1.0f);
    EXPECT_EQ(Sign(0.0f), 0.0f);
    EXPECT_EQ(Sign(-0.0f), 0.0f);
    EXPECT_EQ(log.Assertions("t == 0.0f"), 0);
    EXPECT_EQ(Sign(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(log.Assertions("t == 0.0f"), 1);
}

TEST(Random, FollowsTheSeededFifteenBitSequence)
{
    // The sequence of the C runtime the game was first made with, seeded with 1.
    SeedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected)
        EXPECT_EQ(NextRandom(), value);
    SeedRandom(1);
    EXPECT_EQ(NextRandom(), 41);
}

TEST(Random, NeverAboveMaxAndReachesBothEnds)
{
    SeedRandom(12345);
    for (float max : {1.0f, 7.0f, 180.0f, 0.3f})
    {
        float lowest = max;
        float highest = 0.0f;
        for (int i = 0; i < 200000; ++i)
        {
            const float value = Random(max);
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_EQ(lowest, 0.0f);
        EXPECT_EQ(highest, max);
    }
    int counts[8] = {};
    for (int i = 0; i < 70000; ++i)
    {
        const int value = RandomInt(7);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 7);
        ++counts[value];
    }
    EXPECT_NEAR(counts[0] * 2.0 / counts[3], 1.0, 0.1) << "the ends are half as likely";
    EXPECT_NEAR(counts[7] * 2.0 / counts[4], 1.0, 0.1);
}

// Start-ups follow each other at nearly regular intervals (a script, a test, a player restarting);
// the first choice each makes, the menu caption's starting colour, must still be spread over every
// place and unrelated to the one before. A plain seed of the clock's low bits fails both.
TEST(Random, ClockSeedsOfRegularStartsGiveUnrelatedFirstChoices)
{
    constexpr int Starts = 6000;
    int counts[7] = {};
    int sameAsBefore = 0;
    int previous = -1;
    std::uint64_t clock = 10718305757016u; // nanoseconds since boot, three hours in
    for (int start = 0; start < Starts; ++start)
    {
        clock += 1500000000u + static_cast<std::uint64_t>(start * 7919 % 1000);
        SeedRandom(SeedFromClock(clock));
        const int place = RandomInt(6);
        ++counts[place];
        sameAsBefore += place == previous;
        previous = place;
    }
    for (int place = 1; place <= 5; ++place)
        EXPECT_NEAR(counts[place], Starts / 6.0, Starts / 6.0 * 0.15) << "place " << place;
    EXPECT_NEAR(sameAsBefore, Starts * 0.153, Starts * 0.03);
}

TEST(Easing, CurvesHitTheirEnds)
{
    EXPECT_FLOAT_EQ(EaseInOut(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseInOut(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseInOut(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EasePulse(0.5f), 1.0f);
    EXPECT_NEAR(EasePulse(1.0f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(EaseOut(0.0f), 1.0f);
    EXPECT_EQ(EaseOut(1.0f), 0.0f) << "a popup is removed when this reaches exactly 0";
}

} // namespace
