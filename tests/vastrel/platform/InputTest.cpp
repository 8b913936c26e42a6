#include "LogCapture.h"
#include "RecordingApplication.h"
#include "app/WindowClass.h"
#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// Real X input (xdotool through XTEST) on the shown 800 x 600 window, through SDL, the platform
// layer and the window procedure, to the application object. Runs on a virtual display of its own
// (see CMakeLists.txt): it moves the pointer and switches the keyboard layout.

namespace
{

using Strings = std::vector<std::string>;

class RealInput : public testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Application = &Recorder;
        ASSERT_TRUE(Window.Create());
        Engine::Window = &Window;
        Window.Show(800, 600, false);
        Pump(200);
        Recorder.Calls.clear();
    }
    void TearDown() override
    {
        EXPECT_EQ(std::system("setxkbmap us"), 0);
        Engine::Window = nullptr;
        Engine::Application = nullptr;
    }

    // Runs xdotool with arguments aimed at the game's window.
    void Xdotool(const std::string& arguments)
    {
        const std::string command =
            "xdotool search --sync --onlyvisible --name '^Vastrel$' " + arguments + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Dispatches the platform's events for the given time.
    void Pump(Uint32 milliseconds)
    {
        const Uint32 end = SDL_GetTicks() + milliseconds;
        while (SDL_GetTicks() < end)
        {
            Engine::PlatformEvent event;
            if (Platform.PollEvent(event))
                Window.WindowProc(event);
            else
                SDL_Delay(1);
        }
    }

    // The calls that matter here: presses, releases, wheel, Enter and typed characters.
    Strings Received() const
    {
        Strings calls;
        std::copy_if(Recorder.Calls.begin(), Recorder.Calls.end(), std::back_inserter(calls),
                     [](const std::string& c)
                     {
                         return c.rfind("OnMouseDown", 0) == 0 || c.rfind("OnMouseUp", 0) == 0 ||
                                c.rfind("OnMouseWheel", 0) == 0 || c.rfind("OnChar", 0) == 0 ||
                                c == "OnKeyDown 13" || c == "OnKeyUp 13";
                     });
        return calls;
    }

    TestSupport::LogCapture Log;
    Engine::SdlPlatform Platform;
    Engine::WindowClass Window{Platform};
    TestSupport::RecordingApplication Recorder;
};

TEST_F(RealInput, ClicksWheelKeysAndTextArriveInScreenTerms)
{
    Xdotool("windowfocus --sync %1 mousemove --window %1 0 0 click 1 mousemove --window %1 0 599 click 3");
    Xdotool("mousemove --window %1 400 300 click 4 click 5");
    Xdotool("key --window %1 Return");
    Xdotool("type --window %1 a");
    Pump(100);
    // A Russian layout: the key in the place of R types 'к'.
    ASSERT_EQ(std::system("setxkbmap ru"), 0);
    Pump(200);
    Xdotool("type --window %1 к");
    Pump(300);

    EXPECT_EQ(Received(),
              (Strings{"OnMouseDown 0,600 button 0", "OnMouseUp 0,600", "OnMouseDown 0,1 button 2",
                       "OnMouseUp 0,1", "OnMouseWheel away", "OnMouseWheel towards", "OnKeyDown 13",
                       "OnKeyUp 13", "OnChar 97", "OnChar 1082"}));
    // Keys are named by their place whatever the layout: 'A', and 'R' for the key that typed 'к'.
    EXPECT_EQ(std::count(Recorder.Calls.begin(), Recorder.Calls.end(), "OnKeyDown 65"), 1);
    EXPECT_EQ(std::count(Recorder.Calls.begin(), Recorder.Calls.end(), "OnKeyDown 82"), 1);
}

// The layout switch of Russian players, Alt+Shift (grp:alt_shift_toggle), with Shift pressed
// first and let go while Alt is still held: the application hears Shift let go, so that it does not
// take every later key for one pressed with Shift.
TEST_F(RealInput, ShiftLetGoWhileAltIsHeldIsReleased)
{
    ASSERT_EQ(std::system("setxkbmap -layout us,ru -option grp:alt_shift_toggle"), 0);
    Pump(200);
    Xdotool("windowfocus --sync %1 keydown Shift_L keydown Alt_L keyup Shift_L keyup Alt_L");
    Pump(300);
    EXPECT_EQ(std::system("setxkbmap -layout us -option ''"), 0);

    Strings shift;
    std::copy_if(Recorder.Calls.begin(), Recorder.Calls.end(), std::back_inserter(shift),
                 [](const std::string& c) { return c == "OnKeyDown 16" || c == "OnKeyUp 16"; });
    EXPECT_EQ(shift, (Strings{"OnKeyDown 16", "OnKeyUp 16"}));
}

} // namespace
