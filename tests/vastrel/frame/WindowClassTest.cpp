/*
 * Runs the window against a scripted platform that supplies the ticks and events and records the
 * calls made to it, and compares what reaches a recording application. Events enter either one at
 * a time through WindowProc or through the whole loop in Run. A window has to be created before it
 * is shown, and showing it starts the clock from which the first frame is measured. The later
 * tests build their own platform and window, because they need other desktops, sizes or failures
 * set before creation.
 */
#include "app/WindowClass.h"
#include "LogCapture.h"
#include "RecordingApplication.h"
#include "ScriptedPlatform.h"
#include "platform/AudioDevice.h"
#include "resources/SoundClass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

using Engine::PlatformEvent;
using Engine::WindowClass;
using Kind = Engine::PlatformEvent::Kind;
using Strings = std::vector<std::string>;
using TestSupport::RecordingApplication;
using TestSupport::ScriptedPlatform;

namespace
{

// Position and button stay 0 for the kinds that do not use them, such as focus, paint and close.
PlatformEvent Event(Kind kind, int x = 0, int y = 0, int button = 0)
{
    PlatformEvent event = PlatformEvent::Make(kind);
    event.X = x;
    event.Y = y;
    event.Button = button;
    return event;
}

PlatformEvent Key(Kind kind, int key)
{
    PlatformEvent event = PlatformEvent::Make(kind);
    event.Key = key;
    return event;
}

// The text is UTF-8 and may hold several characters, so one event can lead to several OnChar calls
// or to none.
PlatformEvent Text(const std::string& text)
{
    PlatformEvent event = PlatformEvent::Make(Kind::Text);
    event.Text = text;
    return event;
}

// The sign is the direction, positive meaning away; a larger amount still gives a single
// OnMouseWheel call.
PlatformEvent Wheel(int amount)
{
    PlatformEvent event = PlatformEvent::Make(Kind::MouseWheel);
    event.Wheel = amount;
    return event;
}

// A created window on a scripted 1280 x 1024 desktop, shown at 800 x 600 at tick 1000, with a
// recording application installed as the global one.
class WindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The globals point at members of this fixture, which is why TearDown resets them before
        // the members are destroyed.
        Engine::Application = &Recorder;
        Engine::Window = &Window;
        // A failure here ends SetUp and skips the test body. The renderer used in the next lines
        // is ready only after Create has succeeded.
        ASSERT_TRUE(Window.Create());
        Window.GetRenderer()->SetUpdateCallback([this](float seconds) { Recorder.Update(seconds); });
        Window.GetRenderer()->SetDrawCallback([this] { Recorder.Draw(); });
        // The tick has to be scripted before Show, which reads it as the start of the clock; tests
        // below measure their first frame from 1000.
        Platform.Ticks = {1000};
        Window.Show(800, 600, false);
        // Drops the calls made by creating and showing the window, so that a test sees only those
        // it causes itself.
        Platform.Calls.clear();
    }
    void TearDown() override
    {
        Engine::Application = nullptr;
        Engine::Window = nullptr;
    }

    // Declared before Window, which is constructed from it; members are destroyed in reverse
    // order, so it also outlives the window.
    ScriptedPlatform Platform;
    WindowClass Window{Platform};
    RecordingApplication Recorder;
};

struct InputCase
{
    const char* Name;
    std::vector<PlatformEvent> Events;
    Strings Calls;
};

// Lets GoogleTest print a case by its name and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const InputCase& test)
{
    return out << test.Name;
}

class WindowInput : public WindowTest, public testing::WithParamInterface<InputCase>
{
};

TEST_P(WindowInput, ReachesTheApplicationInScreenTerms)
{
    for (const PlatformEvent& event : GetParam().Events)
        Window.WindowProc(event);
    // The whole list is compared, so an additional or reordered call fails as well as a missing
    // one.
    EXPECT_EQ(Recorder.Calls, GetParam().Calls);
}

// Rows count down from the top in the window but up from the bottom for the application: y is 600
// minus the row, so row 0 gives 600 and row 599 gives 1. A character above FFFF arrives as a
// surrogate pair: U+1F600 splits into D83D and DE00, which are 55357 and 56832. The case names
// become parts of the test names and must therefore be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowInput,
    testing::Values(InputCase{"ClickAtTopLeftPixel",
                              {Event(Kind::MouseDown, 0, 0, 0), Event(Kind::MouseUp, 0, 0, 0)},
                              {"OnMouseDown 0,600 button 0", "OnMouseUp 0,600"}},
                    InputCase{"ClickAtBottomLeftPixel",
                              {Event(Kind::MouseDown, 0, 599, 0)},
                              {"OnMouseDown 0,1 button 0"}},
                    InputCase{"MiddleAndRightButtonsAndMoves",
                              {Event(Kind::MouseMove, 799, 300), Event(Kind::MouseDown, 10, 20, 1),
                               Event(Kind::MouseDown, 10, 20, 2), Event(Kind::MouseUp, 10, 20, 2)},
                              {"OnMouseMove 799,300", "OnMouseDown 10,580 button 1",
                               "OnMouseDown 10,580 button 2", "OnMouseUp 10,580"}},
                    InputCase{"WheelAwayIsTrueAndTowardsIsFalse",
                              {Wheel(1), Wheel(-1), Wheel(3)},
                              {"OnMouseWheel away", "OnMouseWheel towards", "OnMouseWheel away"}},
                    InputCase{"EnterGivesKeysButNoCharacter",
                              {Key(Kind::KeyDown, 13), Text("\r"), Key(Kind::KeyUp, 13)},
                              {"OnKeyDown 13", "OnKeyUp 13"}},
                    InputCase{"BackspaceTabEscapeNeverTyped",
                              {Text("\b\t\x1b"), Text("a\tb")},
                              {"OnChar 97", "OnChar 98"}},
                    InputCase{"AutoRepeatDeliversTheKeyAgain",
                              {Key(Kind::KeyDown, 0x25), Key(Kind::KeyDown, 0x25), Key(Kind::KeyUp, 0x25)},
                              {"OnKeyDown 37", "OnKeyDown 37", "OnKeyUp 37"}},
                    InputCase{"CyrillicLetterGivesItsUtf16Code", {Text("к")}, {"OnChar 1082"}},
                    InputCase{"CharacterAboveFfffGivesTwoCodeUnits",
                              {Text("\xF0\x9F\x98\x80")},
                              {"OnChar 55357", "OnChar 56832"}},
                    InputCase{"ControlCharacterTypedWithCtrlIsForwarded", {Text("\x01")}, {"OnChar 1"}}),
    [](const testing::TestParamInfo<InputCase>& tested) { return std::string(tested.param.Name); });

TEST_F(WindowTest, FocusLossPausesSoundThenReleasesTheMouseThenPausesAndGainResumesFromNow)
{
    // Selects SDL's dummy audio driver, so the test needs no sound card. It has to be set before
    // Init opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::SoundClass sound;
    sound.Init();
    ASSERT_TRUE(sound.IsInitialised());
    Engine::Sound = &sound;

    // Both flags start at the opposite of what is expected, so the test also fails if the hook
    // never runs.
    bool soundPausedAtRelease = false;
    bool clockPausedAtRelease = true;
    // Samples both states in the middle of handling the event: sound must already be paused by
    // then, while the clock must still be running. The checks after WindowProc see only the final
    // state.
    Recorder.OnDeactivateHook = [&]
    {
        soundPausedAtRelease = Engine::AudioDevice::IsPaused();
        clockPausedAtRelease = Window.GetRenderer()->GetClock().IsPaused();
    };
    Window.WindowProc(Event(Kind::FocusLost));

    EXPECT_EQ(Recorder.Calls, Strings{"OnDeactivate"});
    EXPECT_TRUE(soundPausedAtRelease);
    EXPECT_FALSE(clockPausedAtRelease);
    EXPECT_FALSE(Window.IsActive());
    EXPECT_TRUE(Window.GetRenderer()->GetClock().IsPaused());

    // Six seconds after the show. The clock takes 7000 as its last tick on return, so the next
    // frame does not count the time away as one long step.
    Platform.Ticks = {7000};
    Window.WindowProc(Event(Kind::FocusGained));
    EXPECT_TRUE(Window.IsActive());
    EXPECT_FALSE(Window.GetRenderer()->GetClock().IsPaused());
    EXPECT_EQ(Window.GetRenderer()->GetClock().GetLastTick(), 7000u);
    EXPECT_FALSE(Engine::AudioDevice::IsPaused());
    EXPECT_EQ(Recorder.Calls, Strings{"OnDeactivate"});
    // The sound object is local, so the global must not keep pointing at it after the test.
    Engine::Sound = nullptr;
}

TEST_F(WindowTest, LoopUpdatesThenDrawsAndWaitsWhileInactive)
{
    // Pass 1: tick 1004, the first frame measures from the show (tick 1000). Pass 2: same
    // millisecond, no frame. Pass 3: focus lost. Then the loop waits: focus comes back at 9000,
    // a frame at 9016 measures from the return, and a close request ends the loop.
    Platform.Ticks = {1004, 1004, 9000, 9016};
    // A default PlatformEvent stands for a pass without an event, which is when the loop may
    // produce a frame.
    Platform.Events = {PlatformEvent(),          PlatformEvent(), Event(Kind::FocusLost),
                       Event(Kind::FocusGained), PlatformEvent(), Event(Kind::Close)};
    Window.Run();

    EXPECT_EQ(Recorder.Calls,
              (Strings{"Update 0.004000", "Draw", "OnDeactivate", "Update 0.016000", "Draw"}));
    // One swap for each drawn frame; the pass within the same millisecond neither updates nor
    // swaps.
    EXPECT_EQ(Platform.Swaps, 2);
    EXPECT_EQ(Platform.CallsStartingWith("WaitEvent").size(), 1u);
    EXPECT_TRUE(Window.IsQuit());
    // The close request has destroyed the window by the time Run returns.
    EXPECT_FALSE(Window.HasHandle());
}

TEST_F(WindowTest, CloseDuringAnUpdateEndsTheLoopWithoutDrawingIntoTheClosedWindow)
{
    // Quits through the global because the hook captures nothing. It runs inside the update, so
    // the draw of the same frame would come next if the loop did not check again.
    Recorder.OnUpdateHook = [](float) { Engine::Application->Quit(); };
    Platform.Ticks = {1010};
    Window.Run();

    EXPECT_EQ(Recorder.Calls, Strings{"Update 0.010000"});
    EXPECT_EQ(Platform.Swaps, 0);
    // The complete list of platform calls: nothing that draws follows DestroyWindow.
    EXPECT_EQ(Platform.Calls, (Strings{"DestroyWindow", "PostQuit", "WaitEvent"}));
}

TEST_F(WindowTest, PaintDrawsAFrameWithoutUpdate)
{
    Platform.Ticks = {5000};
    Window.WindowProc(Event(Kind::Paint));
    EXPECT_EQ(Recorder.Calls, Strings{"Draw"});
    EXPECT_EQ(Platform.Swaps, 1);
    // Painting at tick 5000 leaves the last tick at 1000. Had it moved, the next update would lose
    // the time in between.
    EXPECT_EQ(Window.GetRenderer()->GetClock().GetLastTick(), 1000u);
}

TEST_F(WindowTest, ShowCentresTheWindowedFrameAndSetsTheMode)
{
    // Shown again to see the calls: the scripted frame is 2 + 2 wide and 20 + 2 high.
    Window.Show(800, 600, false);
    // The order matters too: the style is set before the rectangle, and the window is shown only
    // once both are in place.
    EXPECT_EQ(Platform.Calls,
              (Strings{"SetWindowStyle windowed", "SetWindowRect", "ShowWindow", "RaiseWindow"}));
    // The frame is centred, and the expected position is that of the client area inside it: (1280
    // - 804) / 2 = 238 plus the left border of 2 gives 240, and (1024 - 622) / 2 = 201 plus the
    // top 20 gives 221.
    EXPECT_EQ(Platform.WindowX, (1280 - 804) / 2 + 2);
    EXPECT_EQ(Platform.WindowY, (1024 - 622) / 2 + 20);
    EXPECT_EQ(Platform.ClientWidth, 800);
    EXPECT_EQ(Platform.ClientHeight, 600);
    EXPECT_EQ(Window.GetHeight(), 600);
    EXPECT_FALSE(Window.IsFullscreen());
    EXPECT_TRUE(Window.IsActive());
}

// The window resized to 1000 x 900 (window units): the screen is 1000 x 750 from row 75, bars
// above and below. Presses on a bar go nowhere; moves and releases there arrive outside the screen.
TEST_F(WindowTest, MouseMapsThroughTheScaledScreenAndPressesOnTheBarsGoNowhere)
{
    struct Case
    {
        int PixelsPerUnit; // 2: a high-density drawable twice the window's size
        std::vector<PlatformEvent> Events;
        Strings Expected;
    };
    // The scale is 1000 / 800 = 1.25. A press at 500, 450 gives x = 500 / 1.25 = 400 and, counted
    // from row 75, 375 / 1.25 = 300, so y = 600 - 300 = 300. Rows 74 and 825 are the first ones
    // outside the screen. A move at row 10 lies 65 rows above it, which is 52 scaled, hence y =
    // 652.
    const Case cases[] = {
        {1,
         {Event(Kind::MouseDown, 500, 450, 0), Event(Kind::MouseUp, 999, 824)},
         {"OnMouseDown 400,300 button 0", "OnMouseUp 799,1"}},
        {1, {Event(Kind::MouseDown, 500, 74, 0), Event(Kind::MouseDown, 500, 825, 2)}, {}},
        {1,
         {Event(Kind::MouseMove, 500, 10), Event(Kind::MouseUp, 500, 899)},
         {"OnMouseMove 400,652", "OnMouseUp 400,-59"}},
        {2,
         {Event(Kind::MouseDown, 500, 450, 0), Event(Kind::MouseDown, 500, 74, 0)},
         {"OnMouseDown 400,300 button 0"}},
    };
    for (const Case& c : cases)
    {
        Platform.PixelsPerUnit = c.PixelsPerUnit;
        // The Resized event carries no size; the window asks the platform for it, so these fields
        // must be set before the event is sent.
        Platform.ClientWidth = 1000;
        Platform.ClientHeight = 900;
        Window.WindowProc(Event(Kind::Resized));
        // The recorder is shared by the cases, and each compares only its own calls.
        Recorder.Calls.clear();
        for (const PlatformEvent& event : c.Events)
            Window.WindowProc(event);
        EXPECT_EQ(Recorder.Calls, c.Expected);
    }
    // The last case has two pixels per unit: the renderer scales to 2000 pixels, while the
    // remembered size stays in window units at 1000 x 900.
    EXPECT_EQ(Window.GetRenderer()->GetScaling().GetWidth(), 2000);
    EXPECT_EQ(Window.GetWindowedWidth(), 1000);
    EXPECT_EQ(Window.GetWindowedHeight(), 900);
}

TEST_F(WindowTest, ToggleCoversTheScreenAndComesBackAndIsIgnoredWhereRefused)
{
    Window.WindowProc(Event(Kind::ToggleFullscreen));
    EXPECT_TRUE(Window.IsDesktopFullscreen());
    // The 800 x 600 screen grows by the smaller ratio, 1280 / 800 = 1.6, to 1280 x 960. The 64
    // rows left of 1024 are split into bars of 32 each.
    EXPECT_EQ(Window.GetRenderer()->GetScaling().GetWidth(), 1280);
    EXPECT_EQ(Window.GetRenderer()->GetScaling().GetHeight(), 960);
    EXPECT_EQ(Window.GetRenderer()->GetScaling().GetBottom(), 32);
    // The size to remember stays the window's.
    EXPECT_EQ(Window.GetWindowedWidth(), 800);
    Window.WindowProc(Event(Kind::ToggleFullscreen));
    EXPECT_FALSE(Window.IsDesktopFullscreen());
    EXPECT_EQ(Window.GetRenderer()->GetScaling().GetWidth(), 800);
    EXPECT_EQ(Platform.CallsStartingWith("SetDesktopFullscreen"),
              (Strings{"SetDesktopFullscreen on", "SetDesktopFullscreen off"}));

    // With the platform refusing the switch, the window must go on reporting its old state and not
    // the one asked for.
    Platform.DesktopFullscreenWorks = false;
    Window.WindowProc(Event(Kind::ToggleFullscreen));
    EXPECT_FALSE(Window.IsDesktopFullscreen());
}

// The windowed size is the player's only once it changed after the player's first input: a size
// the window manager gives the new window before that, and fullscreen and back, are not.
TEST_F(WindowTest, TheSizeIsThePlayersOnlyWhenItChangedAfterTheirInput)
{
    const auto resize = [this](int width, int height)
    {
        Platform.ClientWidth = width;
        Platform.ClientHeight = height;
        Window.WindowProc(Event(Kind::Resized));
    };
    resize(1280, 1000); // a tiling manager fits the window into its tile
    // Moving the mouse does not count as the player's input, since the pointer may merely pass
    // over the window.
    Window.WindowProc(Event(Kind::MouseMove, 10, 10));
    EXPECT_FALSE(Window.GetPlayerSize().IsPlayers());
    Window.WindowProc(Event(Kind::ToggleFullscreen)); // F11: the player's input
    resize(1280, 1024);
    Window.WindowProc(Event(Kind::ToggleFullscreen));
    // Back to the windowed size from before F11, so nothing has changed since the input; only the
    // next resize differs from it.
    resize(1280, 1000);
    EXPECT_FALSE(Window.GetPlayerSize().IsPlayers()) << "fullscreen and back changed the windowed size";
    resize(1000, 900);
    EXPECT_TRUE(Window.GetPlayerSize().IsPlayers());
    EXPECT_EQ(Window.GetPlayerSize().GetWidth(), 1000);
    EXPECT_EQ(Window.GetPlayerSize().GetHeight(), 900);

    // Each input of the player's counts: a key, a button, the wheel.
    for (const PlatformEvent& input : {Key(Kind::KeyDown, 'R'), Event(Kind::MouseDown, 10, 10), Wheel(1)})
    {
        // Showing the window starts the decision afresh: the size and input of the previous round
        // no longer count, so each kind of input is tested on its own.
        Window.Show(800, 600, false);
        resize(1100, 900);
        EXPECT_FALSE(Window.GetPlayerSize().IsPlayers());
        Window.WindowProc(input);
        resize(1200, 900);
        EXPECT_TRUE(Window.GetPlayerSize().IsPlayers());
    }
}

TEST(WindowSizes, FirstSizeIsScaledRememberedOrShrunkToTheScreenAndCentred)
{
    struct Case
    {
        const char* Name;
        // Multiplies the logical 800 x 600 for the first size, when no size is remembered: 1.5
        // gives 1200 x 900.
        double DisplayScale;
        // Zero means that no size is remembered.
        int PreferredWidth, PreferredHeight;
        bool PreferredFullscreen;
        // The room the screen offers, with zero for no limit. A larger size shrinks in proportion:
        // 2000 x 1500 in 1280 x 1000 becomes 1280 x 960. Neither side goes below the logical size:
        // 1000 x 2000 shrinks to 500 x 1000, and the width is then raised to 800.
        int UsableWidth, UsableHeight;
        int Width, Height;
    };
    const Case cases[] = {
        {"no scale", 1.0, 0, 0, false, 0, 0, 800, 600},
        {"150 %", 1.5, 0, 0, false, 0, 0, 1200, 900},
        {"250 % on a small screen", 2.5, 0, 0, false, 1280, 984, 1280, 960},
        {"remembered", 1.0, 1000, 900, false, 0, 0, 1000, 900},
        {"remembered, larger than the screen", 1.0, 2000, 1500, false, 1280, 1000, 1280, 960},
        {"remembered, never below the logical size", 1.0, 1000, 2000, false, 1280, 1000, 800, 1000},
        {"remembered with fullscreen", 1.0, 1000, 900, true, 0, 0, 1280, 1024},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A new platform for each case, declared before the window that is built from it.
        ScriptedPlatform platform;
        platform.DisplayScale = c.DisplayScale;
        platform.UsableWidth = c.UsableWidth;
        platform.UsableHeight = c.UsableHeight;
        WindowClass window(platform);
        ASSERT_TRUE(window.Create());
        // The preference has to be set between Create and Show, because Show picks the size.
        window.SetPreferredSize(c.PreferredWidth, c.PreferredHeight, c.PreferredFullscreen);
        window.Show(800, 600, false);
        EXPECT_EQ(platform.ClientWidth, c.Width);
        EXPECT_EQ(platform.ClientHeight, c.Height);
        EXPECT_EQ(window.IsDesktopFullscreen(), c.PreferredFullscreen);
        // The logical width stays 800 however large the window is.
        EXPECT_EQ(window.GetWidth(), 800);
        if (!c.PreferredFullscreen)
        {
            // The frame adds 4 to the width, 2 of them on the left. A client width of 1280 gives
            // (1280 - 1284) / 2 + 2 = 0, so the borders lie outside the screen and the client area
            // fills it. Fullscreen has no frame to centre.
            EXPECT_EQ(platform.WindowX, (1280 - c.Width - 4) / 2 + 2);
        }
    }
}

TEST(WindowModes, DesktopSizeForcesFullscreen)
{
    ScriptedPlatform platform;
    platform.Desktop = Engine::DisplayMode(800, 600);
    platform.ScreenWidth = 800;
    platform.ScreenHeight = 600;
    WindowClass window(platform);
    ASSERT_TRUE(window.Create());
    // Asks for a window, but the desktop is exactly 800 x 600 and a frame would not fit, so the
    // window goes fullscreen.
    window.Show(800, 600, false);

    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_TRUE(platform.WindowFullscreenStyle);
    EXPECT_EQ(platform.WindowX, 0);
    EXPECT_EQ(platform.WindowY, 0);
    EXPECT_EQ(platform.CallsStartingWith("SetFullscreenMode"), Strings{"SetFullscreenMode 800x600"});
    EXPECT_TRUE(window.GetRenderer()->IsModeChanged());
}

TEST(WindowModes, DesktopSizeWithoutAPassingTestSwitchIsRefusedAndTheWindowStillShows)
{
    ScriptedPlatform platform;
    platform.Desktop = Engine::DisplayMode(800, 600);
    platform.RefusedModes = {{800, 600}};
    WindowClass window(platform);
    ASSERT_TRUE(window.Create());
    window.Show(800, 600, false);

    // Stops before Boxes[0] is read if no message was shown.
    ASSERT_EQ(platform.Boxes.size(), 1u);
    EXPECT_EQ(platform.Boxes[0].Text, "Not supported fullscreen resolution!");
    EXPECT_TRUE(platform.CallsStartingWith("SetWindowStyle").empty());
    EXPECT_TRUE(platform.CallsStartingWith("SetFullscreenMode").empty());
    EXPECT_EQ(platform.CallsStartingWith("ShowWindow").size(), 1u);
    // The refused size is never taken over, so the height is still 0, although ShowWindow has been
    // called.
    EXPECT_EQ(window.GetHeight(), 0);
}

TEST(WindowModes, TooSmallDesktopKeepsTheWindowAsItWas)
{
    ScriptedPlatform platform;
    // Wide enough but one row short of 600, so the height alone must trigger the refusal.
    platform.Desktop = Engine::DisplayMode(1024, 599);
    WindowClass window(platform);
    ASSERT_TRUE(window.Create());
    window.Show(800, 600, false);

    ASSERT_EQ(platform.Boxes.size(), 1u);
    EXPECT_EQ(platform.Boxes[0].Caption, "Initializing");
    EXPECT_EQ(platform.Boxes[0].Text, "Display resolution is too small!");
    // The window is shown without being moved or resized.
    EXPECT_TRUE(platform.CallsStartingWith("SetWindowRect").empty());
    EXPECT_EQ(platform.CallsStartingWith("ShowWindow").size(), 1u);
}

// Creation goes through video, window and drawing context in turn and stops at the first failure.
// The three queries tell how far it got: registered after video, a handle after the window, a
// renderer after the context.
TEST(WindowCreation, TellsWhichStepFailed)
{
    struct Case
    {
        bool Video, Window, Context;
        // In the first case window and context would work, yet all three are false because video
        // failed before them.
        bool Registered, Handle, Renderer;
    };
    for (const Case& test :
         {Case{false, true, true, false, false, false}, Case{true, false, true, true, false, false},
          Case{true, true, false, true, true, false}, Case{true, true, true, true, true, true}})
    {
        ScriptedPlatform platform;
        platform.VideoWorks = test.Video;
        platform.WindowWorks = test.Window;
        platform.ContextWorks = test.Context;
        WindowClass window(platform);
        // Create reports success only when the last step, the renderer, has worked as well.
        EXPECT_EQ(window.Create(), test.Renderer);
        EXPECT_EQ(window.IsRegistered(), test.Registered);
        EXPECT_EQ(window.HasHandle(), test.Handle);
        EXPECT_EQ(window.IsRendererInitialised(), test.Renderer);
        // The title is checked even where the context failed, since the window already exists by
        // then.
        if (test.Handle)
        {
            EXPECT_EQ(platform.Title, u"Vastrel");
        }
    }
}

} // namespace
