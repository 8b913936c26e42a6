#pragma once

#include "frame/PlatformInterface.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport
{

// A platform whose ticks, events and display modes a test writes in advance, and which records
// what the frame asked of it, in order, in Calls ("SwapBuffers", "DestroyWindow", ...).
class ScriptedPlatform : public Engine::PlatformInterface
{
public:
    struct Box
    {
        std::string Caption;
        std::string Text;
        Icon Kind;
    };

    // Each GetTicks takes the next value; the last one repeats.
    std::deque<std::uint32_t> Ticks{1000};
    // What GetPreciseClock answers.
    std::uint64_t PreciseClock = 0;
    // Taken one per PollEvent or WaitEvent. When they run out, PollEvent reports none and WaitEvent
    // gives a Close (a test never blocks).
    std::deque<Engine::PlatformEvent> Events;
    // Runs at every PollEvent and WaitEvent, before the event is taken.
    std::function<void()> OnPoll;

    bool VideoWorks = true;
    bool WindowWorks = true;
    bool ContextWorks = true;
    bool SwitchWorks = true;
    // What GetFailureReason answers.
    std::string FailureReason;

    std::vector<Engine::DisplayMode> Modes{Engine::DisplayMode(800, 600), Engine::DisplayMode(1024, 768),
                                           Engine::DisplayMode(1280, 1024)};
    // Sizes whose test switch fails; every other listed size passes.
    std::set<std::pair<int, int>> RefusedModes;
    Engine::DisplayMode Desktop{1280, 1024};
    // Whether the window is scaled by its host, as a page's canvas is.
    bool HostScales = false;
    int ScreenWidth = 1280;
    int ScreenHeight = 1024;
    int FrameLeft = 2, FrameTop = 20, FrameRight = 2, FrameBottom = 2;

    std::vector<std::string> Calls;
    // What PrepareFiles returns: by default, everything in the working folder.
    Engine::FileLocations Files;
    std::vector<Box> Boxes;
    int Swaps = 0;
    int WindowX = 0, WindowY = 0, ClientWidth = 0, ClientHeight = 0;
    bool WindowFullscreenStyle = false;
    // Drawable pixels per window unit (2 on a high-density display), the screen's usable area
    // (the screen's size when 0), the desktop's scale, and whether desktop fullscreen works: on,
    // the client area becomes the screen; off, it goes back to its size before.
    int PixelsPerUnit = 1;
    int UsableWidth = 0, UsableHeight = 0;
    double DisplayScale = 1.0;
    bool DesktopFullscreenWorks = true;

    // Calls whose name starts with prefix, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

    Engine::FileLocations PrepareFiles() override { return Files; }
    std::string GetFailureReason() override { return FailureReason; }
    bool InitVideo() override;
    std::uint32_t GetTicks() override;
    std::uint64_t GetPreciseClock() override { return PreciseClock; }
    bool PollEvent(Engine::PlatformEvent& event) override;
    bool WaitEvent(Engine::PlatformEvent& event) override;
    void PostQuit() override;
    bool CreateWindow(const std::u16string& title) override;
    bool HasWindow() const override { return Window; }
    void DestroyWindow() override;
    void SetWindowStyle(bool fullscreen) override;
    void SetWindowRect(int x, int y, int clientWidth, int clientHeight) override;
    void GetFrameExtents(int& left, int& top, int& right, int& bottom) override;
    void ShowWindow() override;
    void RaiseWindow() override;
    void GetWindowSize(int& width, int& height) override;
    void GetDrawableSize(int& width, int& height) override;
    bool SetDesktopFullscreen(bool on) override;
    void GetUsableScreenSize(int& width, int& height) override;
    double GetDisplayScale() override { return DisplayScale; }
    bool CreateContext() override;
    void DeleteContext() override;
    bool SetSwapInterval(int interval) override;
    void SwapBuffers() override;
    std::vector<Engine::DisplayMode> GetDisplayModes() override { return Modes; }
    bool TestFullscreenMode(int width, int height) override;
    bool HostScalesWindow() override { return HostScales; }
    bool GetDesktopMode(Engine::DisplayMode& mode) override;
    void GetScreenSize(int& width, int& height) override;
    bool SetFullscreenMode(int width, int height) override;
    bool RestoreDesktopMode() override;
    void MessageBox(const std::string& caption, const std::string& text, Icon icon) override;

    std::u16string Title;

private:
    bool Window = false;
    int WindowedWidth = 0, WindowedHeight = 0;
};

} // namespace TestSupport
