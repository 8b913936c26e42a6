/*
 * Checks the renderer's choice of display modes, its switching between window and fullscreen, its
 * colour stack, and the creation and release of its context. A ScriptedPlatform stands in for the
 * system: a test first sets what the platform offers or refuses, then calls the renderer, and
 * finally reads the recorded calls, message boxes and swaps. Colour tests run their pushes and
 * pops inside the draw callback, since DrawFrame supplies the base colour they build on. Misuse of
 * the stack is observed through the captured log.
 */
#include "frame/OpenGLClass.h"
#include "LogCapture.h"
#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

using Engine::ColorF;
using Engine::DisplayMode;
using Engine::OpenGLClass;
using TestSupport::ScriptedPlatform;

// These run without a window: the renderer's GL calls go nowhere (no context is current), and
// only its own bookkeeping and its requests to the platform are checked.

namespace
{

// Keeps the order of the list, so comparing the result checks the order of the modes as well as
// their sizes.
std::vector<std::string> ModeNames(const std::vector<DisplayMode>& modes)
{
    std::vector<std::string> names;
    for (const DisplayMode& mode : modes)
        names.push_back(std::to_string(mode.Width) + "x" + std::to_string(mode.Height));
    return names;
}

void ExpectColor(const ColorF& color, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(color.r, r);
    EXPECT_FLOAT_EQ(color.g, g);
    EXPECT_FLOAT_EQ(color.b, b);
    EXPECT_FLOAT_EQ(color.a, a);
}

// Each rejected entry breaks one rule: 1024 x 768 appears once at 16 bits and twice at 32, 1280 x
// 1024 has only 24 bits, and 799 x 600 and 800 x 599 each miss the minimum by one pixel. 1600 x
// 900 passes these filters and is dropped only because its test switch is refused, so it appears
// among the calls but not in the list.
TEST(RendererModes, ListsEach32BitSizeOfAtLeast800x600OnceWhenItsTestSwitchPasses)
{
    ScriptedPlatform platform;
    platform.Modes = {DisplayMode(1920, 1080, 32), DisplayMode(1024, 768, 16),  DisplayMode(1024, 768, 32),
                      DisplayMode(1024, 768, 32),  DisplayMode(1280, 1024, 24), DisplayMode(800, 600, 32),
                      DisplayMode(799, 600, 32),   DisplayMode(800, 599, 32),   DisplayMode(640, 480, 32),
                      DisplayMode(1600, 900, 32)};
    platform.RefusedModes = {{1600, 900}};
    platform.Desktop = DisplayMode(1920, 1080, 32);
    OpenGLClass renderer(platform);
    renderer.EnumerateModes();

    EXPECT_EQ(ModeNames(renderer.GetFullscreenModes()),
              (std::vector<std::string>{"1920x1080", "1024x768", "800x600"}));
    // The test switch is asked once per candidate size, never for a duplicate or a small mode.
    EXPECT_EQ(platform.CallsStartingWith("TestFullscreenMode"),
              (std::vector<std::string>{"TestFullscreenMode 1920x1080", "TestFullscreenMode 1024x768",
                                        "TestFullscreenMode 800x600", "TestFullscreenMode 1600x900"}));
    EXPECT_EQ(renderer.GetDesktopWidth(), 1920);
    EXPECT_EQ(renderer.GetDesktopHeight(), 1080);
    EXPECT_TRUE(renderer.IsDesktopSize(1920, 1080));
    // The width matches and the height does not: both must agree.
    EXPECT_FALSE(renderer.IsDesktopSize(1920, 1024));
}

// HostScales comes last and has a default, so that rows for an ordinary desktop can leave it out.
struct SupportCase
{
    const char* Name;
    int DesktopWidth, DesktopHeight;
    int Width, Height;
    bool Fullscreen;
    bool Supported;
    const char* Message;     // the box shown when refused
    bool HostScales = false; // the window is a page's canvas
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const SupportCase& test)
{
    return out << test.Name;
}

class RendererModeSupport : public testing::TestWithParam<SupportCase>
{
};

TEST_P(RendererModeSupport, AcceptsOrExplainsInABox)
{
    const SupportCase& test = GetParam();
    ScriptedPlatform platform;
    platform.Modes = {DisplayMode(800, 600), DisplayMode(1024, 768)};
    platform.Desktop = DisplayMode(test.DesktopWidth, test.DesktopHeight);
    platform.HostScales = test.HostScales;
    OpenGLClass renderer(platform);
    // The fullscreen cases are judged against the list built here, so this has to run before
    // IsModeSupported.
    renderer.EnumerateModes();

    EXPECT_EQ(renderer.IsModeSupported(test.Width, test.Height, test.Fullscreen), test.Supported);
    // An accepted mode must be silent. The fatal size check further down guards the reads of
    // Boxes[0] when the mode is refused.
    if (test.Supported)
    {
        EXPECT_TRUE(platform.Boxes.empty());
        return;
    }
    ASSERT_EQ(platform.Boxes.size(), 1u);
    EXPECT_EQ(platform.Boxes[0].Caption, "Initializing");
    EXPECT_EQ(platform.Boxes[0].Text, test.Message);
    EXPECT_EQ(platform.Boxes[0].Kind, ScriptedPlatform::Icon::Information);
}

// The limits are inclusive: a desktop 600 rows high accepts an 800 x 600 window, and one of 599
// refuses it. Width is tested separately, with 799 columns and ample height. The 390 x 844 screen
// would fail both ways round if the host did not scale the canvas.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererModeSupport,
    testing::Values(SupportCase{"WindowedOnEqualHeightDesktop", 1024, 600, 800, 600, false, true, ""},
                    SupportCase{"WindowedOnOneRowTooFew", 1024, 599, 800, 600, false, false,
                                "Display resolution is too small!"},
                    SupportCase{"WindowedOnTooNarrowDesktop", 799, 1024, 800, 600, false, false,
                                "Display resolution is too small!"},
                    // A phone's screen, in the page that scales the canvas to it.
                    SupportCase{"WindowedCanvasOnPhoneScreen", 390, 844, 800, 600, false, true, "", true},
                    SupportCase{"FullscreenListedMode", 1280, 1024, 1024, 768, true, true, ""},
                    SupportCase{"FullscreenUnlistedMode", 1280, 1024, 1280, 720, true, false,
                                "Not supported fullscreen resolution!"}),
    [](const testing::TestParamInfo<SupportCase>& tested) { return std::string(tested.param.Name); });

// One SetDisplayMode request after an earlier state, and what the display had to do.
struct SwitchCase
{
    const char* Name;
    bool StartFullscreen; // an earlier request put the renderer in fullscreen at 1024 x 768
    int Width, Height;
    bool Fullscreen;
    bool SwitchWorks;
    const char* Switch; // the platform call made, or "" for none
    bool Result;
    bool ModeChanged;
};

std::ostream& operator<<(std::ostream& out, const SwitchCase& test)
{
    return out << test.Name;
}

// Each case starts on a new platform and renderer, so the only earlier state is the one
// StartFullscreen asks for.
class RendererDisplaySwitch : public testing::TestWithParam<SwitchCase>
{
};

TEST_P(RendererDisplaySwitch, SwitchesOnlyWhenNeededAndStoresTheRequest)
{
    const SwitchCase& test = GetParam();
    ScriptedPlatform platform;
    platform.Desktop = DisplayMode(1280, 1024);
    OpenGLClass renderer(platform);
    renderer.EnumerateModes();
    if (test.StartFullscreen)
    {
        ASSERT_TRUE(renderer.SetDisplayMode(1024, 768, true));
    }
    // Forgets the calls made while setting up, so that only the request under test is compared.
    // SwitchWorks is set after the setup as well, because the earlier fullscreen switch has to
    // succeed even in a case whose own switch fails.
    platform.Calls.clear();
    platform.SwitchWorks = test.SwitchWorks;

    EXPECT_EQ(renderer.SetDisplayMode(test.Width, test.Height, test.Fullscreen), test.Result);

    std::vector<std::string> expected;
    if (*test.Switch != '\0')
        expected.push_back(test.Switch);
    // Both kinds of switch are gathered into one list and compared with at most one expected call,
    // so an extra restore beside a fullscreen switch fails the test too.
    std::vector<std::string> switches = platform.CallsStartingWith("SetFullscreenMode");
    for (const std::string& call : platform.CallsStartingWith("RestoreDesktopMode"))
        switches.push_back(call);
    EXPECT_EQ(switches, expected);
    EXPECT_EQ(renderer.IsModeChanged(), test.ModeChanged);
    // The request is stored whether or not the switch worked: in the failed case SetDisplayMode
    // returns false, yet the size, the fullscreen flag and IsModeChanged all describe the mode
    // that was asked for.
    EXPECT_EQ(renderer.GetCurrentWidth(), test.Width);
    EXPECT_EQ(renderer.GetCurrentHeight(), test.Height);
    EXPECT_EQ(renderer.IsCurrentFullscreen(), test.Fullscreen);
}

// What counts is the renderer's own state, not whether the sizes are equal. Going fullscreen at
// 1280 x 1024 on a desktop of that size still switches, while repeating 1024 x 768 in fullscreen
// makes no platform call.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererDisplaySwitch,
    testing::Values(SwitchCase{"WindowedFromWindowedNeedsNoSwitch", false, 800, 600, false, true, "", true,
                               false},
                    SwitchCase{"FullscreenFromWindowed", false, 1024, 768, true, true,
                               "SetFullscreenMode 1024x768", true, true},
                    SwitchCase{"FullscreenAtScreenSizeFromWindowedStillSwitches", false, 1280, 1024, true,
                               true, "SetFullscreenMode 1280x1024", true, true},
                    SwitchCase{"SameRequestAgainDoesNothing", true, 1024, 768, true, true, "", true, true},
                    SwitchCase{"OtherFullscreenSize", true, 800, 600, true, true, "SetFullscreenMode 800x600",
                               true, true},
                    SwitchCase{"WindowedFromFullscreenRestoresTheDesktop", true, 800, 600, false, true,
                               "RestoreDesktopMode", true, false},
                    SwitchCase{"FailedSwitchIsReportedButStored", false, 1024, 768, true, false,
                               "SetFullscreenMode 1024x768", false, true}),
    [](const testing::TestParamInfo<SwitchCase>& tested) { return std::string(tested.param.Name); });

TEST(RendererModes, RestoreDisplayModeUndoesOnlyAnInstalledFullscreenMode)
{
    ScriptedPlatform platform;
    OpenGLClass renderer(platform);
    // Nothing has been switched yet, so this call must not reach the platform.
    renderer.RestoreDisplayMode();
    EXPECT_TRUE(platform.CallsStartingWith("RestoreDesktopMode").empty());

    renderer.SetDisplayMode(1024, 768, true);
    renderer.RestoreDisplayMode();
    EXPECT_EQ(platform.CallsStartingWith("RestoreDesktopMode").size(), 1u);
    EXPECT_FALSE(renderer.IsModeChanged());
}

// Each push multiplies the current colour by the new one. Red at half alpha is (1, 0, 0, 0.5);
// blue with alpha 51 is (0, 0, 1, 0.2), and the product is (0, 0, 0, 0.1). PushAlpha adds an entry
// of its own, so three pops are needed to return to white.
TEST(RendererColours, PushesMultiplyAndPopsGoBack)
{
    TestSupport::LogCapture log;
    ScriptedPlatform platform;
    OpenGLClass renderer(platform);
    std::vector<ColorF> seen;
    renderer.SetDrawCallback(
        [&]
        {
            seen.push_back(renderer.GetColor());
            renderer.PushColor(Engine::Color(255, 0, 0, 255));
            renderer.PushAlpha(0.5f);
            seen.push_back(renderer.GetColor());
            renderer.PushColor(Engine::Color(0, 0, 255, 51));
            seen.push_back(renderer.GetColor());
            renderer.PopColor();
            renderer.PopColor();
            renderer.PopColor();
            seen.push_back(renderer.GetColor());
        });
    renderer.DrawFrame();

    ASSERT_EQ(seen.size(), 4u);
    ExpectColor(seen[0], 1, 1, 1, 1);
    ExpectColor(seen[1], 1, 0, 0, 0.5f);
    ExpectColor(seen[2], 0, 0, 0, 0.1f); // red times blue is black; alphas multiply
    ExpectColor(seen[3], 1, 1, 1, 1);
    // The callback removed only its own three entries; the white base is taken off by DrawFrame
    // itself, leaving the stack empty and nothing in the log.
    EXPECT_TRUE(renderer.GetColorsStack().empty());
    EXPECT_EQ(log.Body(), "");
}

TEST(RendererColours, UnbalancedFrameIsReportedOnceAndStillSwaps)
{
    TestSupport::LogCapture log;
    ScriptedPlatform platform;
    OpenGLClass renderer(platform);
    // One push without its pop leaves an extra entry when the frame ends. That must be logged
    // once, and the frame must still be shown.
    renderer.SetDrawCallback([&] { renderer.PushColor(Engine::Color(0, 255, 0, 255)); });
    renderer.DrawFrame();

    EXPECT_EQ(log.Assertions("ColorsStack.empty()"), 1);
    EXPECT_EQ(platform.Swaps, 1);

    // The next frame starts from a fresh white, whatever the last one left behind.
    ColorF base;
    renderer.SetDrawCallback([&] { base = renderer.GetColor(); });
    renderer.DrawFrame();
    ExpectColor(base, 1, 1, 1, 1);
    EXPECT_EQ(platform.Swaps, 2);
}

// The callback may pop only what it pushed. A pop too many is logged and leaves the white base in
// place, so the colour stays usable for the rest of the frame and the check for an empty stack at
// its end still passes.
TEST(RendererColours, PoppingTheFrameBaseIsRefusedAndReported)
{
    TestSupport::LogCapture log;
    ScriptedPlatform platform;
    OpenGLClass renderer(platform);
    ColorF after;
    renderer.SetDrawCallback(
        [&]
        {
            renderer.PopColor();
            after = renderer.GetColor();
        });
    renderer.DrawFrame();

    ExpectColor(after, 1, 1, 1, 1);
    EXPECT_EQ(log.Assertions("false"), 1);
    EXPECT_EQ(log.Assertions("ColorsStack.empty()"), 0);
    EXPECT_EQ(platform.Swaps, 1);
}

TEST(RendererSetUp, InitAsksForVsyncOnceAndReleaseDeletesTheContext)
{
    ScriptedPlatform platform;
    {
        OpenGLClass renderer(platform);
        EXPECT_TRUE(renderer.Init());
        EXPECT_FALSE(renderer.Init()); // already initialised
        renderer.ReadExtensions();     // no context is current: nothing is read
        EXPECT_FALSE(Engine::IsNonPowerOfTwoSupported());
    }
    // The exact list also shows that the second Init and ReadExtensions added no platform call of
    // their own.
    EXPECT_EQ(platform.Calls,
              (std::vector<std::string>{"CreateContext", "SetSwapInterval 1", "DeleteContext"}));
}

TEST(RendererSetUp, FailedContextLeavesTheRendererUninitialised)
{
    ScriptedPlatform platform;
    // Must be set before Init, which is where the context is requested.
    platform.ContextWorks = false;
    OpenGLClass renderer(platform);
    EXPECT_FALSE(renderer.Init());
    EXPECT_FALSE(renderer.IsInitialised());
}

} // namespace
