#include "FrameLoop.h"

#include <gtest/gtest.h>

#include <vector>

using Zorvane::FrameLoop;

namespace
{

// A host on a scripted clock: every rendered frame takes FrameSeconds of simulated time, except
// the frames listed in Stalls, which take the given time instead. Quits after EndTime.
class ScriptedHost : public FrameLoop::Host
{
public:
    double Clock = 0;
    double FrameSeconds = 1.0 / 60;
    double EndTime = 10;
    std::vector<std::pair<int, double>> Stalls;
    int Updates = 0, Renders = 0, Idles = 0, Pumps = 0;
    std::vector<int> UpdatesPerFrame;
    int UpdatesThisFrame = 0;
    int QuitAfterUpdates = -1;

    double Now() override { return Clock; }
    void PumpMessages() override { ++Pumps; }
    bool Quitting() override
    {
        return Clock >= EndTime || (QuitAfterUpdates >= 0 && Updates >= QuitAfterUpdates);
    }
    void Update() override
    {
        ++Updates;
        ++UpdatesThisFrame;
    }
    void Idle() override { ++Idles; }
    void Render() override
    {
        UpdatesPerFrame.push_back(UpdatesThisFrame);
        UpdatesThisFrame = 0;
        double seconds = FrameSeconds;
        for (auto& stall : Stalls)
            if (stall.first == Renders)
                seconds = stall.second;
        ++Renders;
        Clock += seconds;
    }
};

} // namespace

TEST(FrameLoop, UpdatesAtTheRateWhateverTheFrameRate)
{
    for (double frameRate : {7.0, 24.0, 25.0, 60.0, 144.0, 1000.0})
    {
        SCOPED_TRACE(frameRate);
        ScriptedHost host;
        host.FrameSeconds = 1.0 / frameRate;
        FrameLoop(25).Run(host);
        // Ten simulated seconds: 250 updates, short of at most the updates of the one frame that
        // would have started at the tenth second.
        EXPECT_LE(host.Updates, 250);
        EXPECT_GE(host.Updates, 250 - 25 / frameRate - 1);
        EXPECT_EQ(host.Renders, host.Idles);
        EXPECT_EQ(host.Renders, host.Pumps);
        EXPECT_NEAR(host.Renders, 10 * frameRate, 1);
    }
}

TEST(FrameLoop, EachSecondHoldsTheSameNumberOfUpdates)
{
    ScriptedHost host;
    host.FrameSeconds = 1.0 / 60;
    FrameLoop loop(25);
    loop.Start(0);
    int total = 0;
    std::vector<int> perSecond(5, 0);
    for (int frame = 0; frame < 5 * 60; ++frame)
    {
        const int steps = loop.StepsDue(frame / 60.0);
        perSecond[frame / 60] += steps;
        total += steps;
        EXPECT_LE(steps, 1) << "frame " << frame;
    }
    for (int count : perSecond)
        EXPECT_EQ(count, 25);
    EXPECT_EQ(total, 125);
}

TEST(FrameLoop, FirstUpdateComesBeforeTheFirstRender)
{
    ScriptedHost host;
    host.EndTime = 0.001;
    FrameLoop(25).Run(host);
    ASSERT_EQ(host.UpdatesPerFrame.size(), 1u);
    EXPECT_EQ(host.UpdatesPerFrame[0], 1);
}

TEST(FrameLoop, SlowFramesCatchUpMissedSteps)
{
    ScriptedHost host;
    host.FrameSeconds = 0.1; // ten frames a second: two or three updates each
    host.EndTime = 2;
    FrameLoop(25).Run(host);
    for (size_t i = 1; i < host.UpdatesPerFrame.size(); ++i)
    {
        EXPECT_GE(host.UpdatesPerFrame[i], 2);
        EXPECT_LE(host.UpdatesPerFrame[i], 3);
    }
}

TEST(FrameLoop, LongStallIsBoundedAndNotRepaidLater)
{
    ScriptedHost host;
    host.FrameSeconds = 0.01;
    host.EndTime = 12;
    host.Stalls = {{100, 5.0}}; // frame 100 takes five seconds
    FrameLoop loop(25);
    loop.Run(host);
    ASSERT_GT(host.UpdatesPerFrame.size(), 102u);
    EXPECT_EQ(host.UpdatesPerFrame[101], loop.MaxStepsPerFrame());
    EXPECT_EQ(loop.MaxStepsPerFrame(), 6);
    for (size_t i = 102; i < host.UpdatesPerFrame.size(); ++i)
        EXPECT_LE(host.UpdatesPerFrame[i], 1) << "frame " << i;
    // Seven seconds of running at 25 a second, plus the bounded catch-up.
    EXPECT_NEAR(host.Updates, 7 * 25 + 6, 2);
}

TEST(FrameLoop, QuitFromAnUpdateStopsBeforeTheNextCall)
{
    ScriptedHost host;
    host.FrameSeconds = 0.5; // many updates due in each frame
    host.QuitAfterUpdates = 4;
    FrameLoop(25).Run(host);
    EXPECT_EQ(host.Updates, 4);
    EXPECT_EQ(host.Renders, host.Idles);
}
