#pragma once

#include "DisplayMode.h"
#include "FileLocations.h"
#include "PlatformEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

// Everything the frame asks of the operating system: events, ticks, the window, its GL context,
// display modes and message boxes. The program uses the SDL implementation in platform/; tests
// script one. The frame holds a reference and never owns it; the object outlives the window.
class PlatformInterface
{
public:
    enum class Icon
    {
        Information,
        Warning,
    };

    virtual ~PlatformInterface() = default;

    // Finds the folder of the data files and makes it the working folder, and readies the folders
    // of the log and the player's progress. By default everything stays in the working folder.
    virtual FileLocations PrepareFiles() { return {}; }

    // The user's language as the system names it (see LanguageSources::User); "" by default.
    virtual std::string GetUserLanguage() { return ""; }

    // Readies the window system (the window class of the game window). False on failure.
    virtual bool InitVideo() = 0;

    // Milliseconds since an arbitrary start, 32 bits, wrapping.
    virtual std::uint32_t GetTicks() = 0;
    // A high-resolution monotonic clock in its own units, counted from a start that lies before the
    // program's (such as the machine's boot): it differs from one run to the next, even at start-up.
    virtual std::uint64_t GetPreciseClock() = 0;
    // Takes one queued event; false when none is queued.
    virtual bool PollEvent(PlatformEvent& event) = 0;
    // Blocks until an event arrives and takes it; false only when waiting failed.
    virtual bool WaitEvent(PlatformEvent& event) = 0;
    // Queues a Close event, so that a blocked wait returns once the window is gone.
    virtual void PostQuit() = 0;

    // Creates the hidden window of the given title with no size yet. False on failure.
    virtual bool CreateWindow(const std::u16string& title) = 0;
    virtual bool HasWindow() const = 0;
    // Destroys the window if there is one; the GL context stays current until DeleteContext.
    virtual void DestroyWindow() = 0;
    // Applies the windowed or the fullscreen (borderless, topmost) style.
    virtual void SetWindowStyle(bool fullscreen) = 0;
    // Moves the window's outer frame to (x, y) from the top left of the screen and sizes its client area.
    virtual void SetWindowRect(int x, int y, int clientWidth, int clientHeight) = 0;
    // The frame the windowed style adds around a client area: left, top, right, bottom.
    virtual void GetFrameExtents(int& left, int& top, int& right, int& bottom) = 0;
    virtual void ShowWindow() = 0;
    // The window's size in window units and its drawable's in pixels (more pixels than units on a
    // high-density display); zeros when unknown, which the renderer takes for the logical size.
    virtual void GetWindowSize(int& width, int& height) { width = height = 0; }
    virtual void GetDrawableSize(int& width, int& height) { width = height = 0; }
    // Puts the window over its whole screen without a mode switch, or back; false when refused.
    virtual bool SetDesktopFullscreen(bool on)
    {
        static_cast<void>(on);
        return false;
    }
    // The area of the screen that windows may take (without task bars), in window units.
    virtual void GetUsableScreenSize(int& width, int& height) { GetScreenSize(width, height); }
    // How many window units the desktop gives one unit of a plain 96-dpi screen (1 where the
    // platform reports no scale).
    virtual double GetDisplayScale() { return 1.0; }
    // Raises the window and gives it the keyboard focus.
    virtual void RaiseWindow() = 0;

    // Creates a double-buffered RGBA context with a 16-bit depth buffer on the window and makes it
    // current. False on failure.
    virtual bool CreateContext() = 0;
    virtual void DeleteContext() = 0;
    // Asks for the swap to wait for the vertical blank; false where that is refused.
    virtual bool SetSwapInterval(int interval) = 0;
    virtual void SwapBuffers() = 0;

    // The display's modes in the platform's order.
    virtual std::vector<DisplayMode> GetDisplayModes() = 0;
    // True when a fullscreen switch to exactly this size at 32 bits per pixel would succeed.
    virtual bool TestFullscreenMode(int width, int height) = 0;
    // True where the window is a surface that its host scales to whatever room there is (a page's
    // canvas): no windowed size is too large for the screen there.
    virtual bool HostScalesWindow() { return false; }
    // The desktop's own mode; false when it cannot be read.
    virtual bool GetDesktopMode(DisplayMode& mode) = 0;
    // The size of the screen at this moment (the fullscreen mode while one is installed).
    virtual void GetScreenSize(int& width, int& height) = 0;
    // Installs a fullscreen mode of this size for the window; false when the switch failed.
    virtual bool SetFullscreenMode(int width, int height) = 0;
    // Goes back to the desktop's own mode; false when that failed.
    virtual bool RestoreDesktopMode() = 0;

    // The system's own account of why the last call above failed; empty when it gave none.
    virtual std::string GetFailureReason() { return {}; }

    // A modal message box; returns when it is dismissed.
    virtual void MessageBox(const std::string& caption, const std::string& text, Icon icon) = 0;
};

} // namespace Engine
