/*
 * Plays the platform from fields that a test sets, without touching a real window or screen.
 * Requests that act, and WaitEvent and TestFullscreenMode, append a line to Calls; plain queries
 * such as ticks, sizes and PollEvent leave none. Requests that change a size write the same fields
 * that the size queries read, so later answers follow from earlier requests.
 */
#include "ScriptedPlatform.h"

namespace TestSupport
{

using Engine::PlatformEvent;

// Compares only the first prefix.size() characters, so "SetWindow" finds both SetWindowStyle and
// SetWindowRect entries, and an entry shorter than the prefix never matches.
std::vector<std::string> ScriptedPlatform::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : Calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    return found;
}

bool ScriptedPlatform::InitVideo()
{
    Calls.push_back("InitVideo");
    return VideoWorks;
}

std::uint32_t ScriptedPlatform::GetTicks()
{
    // Ticks must hold at least one value, as front() on an empty deque is undefined. With {1000,
    // 1016} the answers are 1000, 1016, 1016 and so on.
    const std::uint32_t now = Ticks.front();
    if (Ticks.size() > 1)
        Ticks.pop_front();
    return now;
}

bool ScriptedPlatform::PollEvent(PlatformEvent& event)
{
    // The hook runs before the queue is checked, so an event it adds to an empty queue is
    // delivered by this same call.
    if (OnPoll)
        OnPoll();
    if (Events.empty())
        return false;
    event = Events.front();
    Events.pop_front();
    return true;
}

bool ScriptedPlatform::WaitEvent(PlatformEvent& event)
{
    Calls.push_back("WaitEvent");
    if (OnPoll)
        OnPoll();
    if (Events.empty())
    {
        event = PlatformEvent::Make(PlatformEvent::Kind::Close);
        return true;
    }
    event = Events.front();
    Events.pop_front();
    return true;
}

void ScriptedPlatform::PostQuit()
{
    Calls.push_back("PostQuit");
    // The Close goes behind the events already queued, which are still delivered first.
    Events.push_back(PlatformEvent::Make(PlatformEvent::Kind::Close));
}

bool ScriptedPlatform::CreateWindow(const std::u16string& title)
{
    Calls.push_back("CreateWindow");
    Title = title;
    // A refused creation also clears the flag, so HasWindow answers false afterwards.
    Window = WindowWorks;
    return Window;
}

void ScriptedPlatform::DestroyWindow()
{
    Calls.push_back("DestroyWindow");
    Window = false;
}

void ScriptedPlatform::SetWindowStyle(bool fullscreen)
{
    Calls.push_back(fullscreen ? "SetWindowStyle fullscreen" : "SetWindowStyle windowed");
    WindowFullscreenStyle = fullscreen;
}

void ScriptedPlatform::SetWindowRect(int x, int y, int clientWidth, int clientHeight)
{
    Calls.push_back("SetWindowRect");
    WindowX = x;
    WindowY = y;
    ClientWidth = clientWidth;
    ClientHeight = clientHeight;
}

void ScriptedPlatform::GetWindowSize(int& width, int& height)
{
    width = ClientWidth;
    height = ClientHeight;
}

void ScriptedPlatform::GetDrawableSize(int& width, int& height)
{
    width = ClientWidth * PixelsPerUnit;
    height = ClientHeight * PixelsPerUnit;
}

bool ScriptedPlatform::SetDesktopFullscreen(bool on)
{
    Calls.push_back(on ? "SetDesktopFullscreen on" : "SetDesktopFullscreen off");
    // A refusal is recorded in Calls but leaves the client size as it was.
    if (!DesktopFullscreenWorks)
        return false;
    if (on)
    {
        // Turning it on twice in a row would save the screen's size as the windowed one, so each
        // "on" needs an "off" before the next.
        WindowedWidth = ClientWidth;
        WindowedHeight = ClientHeight;
        ClientWidth = ScreenWidth;
        ClientHeight = ScreenHeight;
    }
    else
    {
        ClientWidth = WindowedWidth;
        ClientHeight = WindowedHeight;
    }
    return true;
}

void ScriptedPlatform::GetUsableScreenSize(int& width, int& height)
{
    // Width and height fall back separately: a test may narrow just one of them.
    width = UsableWidth > 0 ? UsableWidth : ScreenWidth;
    height = UsableHeight > 0 ? UsableHeight : ScreenHeight;
}

void ScriptedPlatform::GetFrameExtents(int& left, int& top, int& right, int& bottom)
{
    left = FrameLeft;
    top = FrameTop;
    right = FrameRight;
    bottom = FrameBottom;
}

void ScriptedPlatform::ShowWindow()
{
    Calls.push_back("ShowWindow");
}

void ScriptedPlatform::RaiseWindow()
{
    Calls.push_back("RaiseWindow");
}

bool ScriptedPlatform::CreateContext()
{
    Calls.push_back("CreateContext");
    return ContextWorks;
}

void ScriptedPlatform::DeleteContext()
{
    Calls.push_back("DeleteContext");
}

bool ScriptedPlatform::SetSwapInterval(int interval)
{
    Calls.push_back("SetSwapInterval " + std::to_string(interval));
    return true;
}

void ScriptedPlatform::SwapBuffers()
{
    Calls.push_back("SwapBuffers");
    ++Swaps;
}

bool ScriptedPlatform::TestFullscreenMode(int width, int height)
{
    Calls.push_back("TestFullscreenMode " + std::to_string(width) + "x" + std::to_string(height));
    // Modes is not consulted: a size passes unless this exact pair is in RefusedModes.
    return RefusedModes.count({width, height}) == 0;
}

bool ScriptedPlatform::GetDesktopMode(Engine::DisplayMode& mode)
{
    mode = Desktop;
    return true;
}

void ScriptedPlatform::GetScreenSize(int& width, int& height)
{
    width = ScreenWidth;
    height = ScreenHeight;
}

bool ScriptedPlatform::SetFullscreenMode(int width, int height)
{
    Calls.push_back("SetFullscreenMode " + std::to_string(width) + "x" + std::to_string(height));
    if (SwitchWorks)
    {
        ScreenWidth = width;
        ScreenHeight = height;
    }
    return SwitchWorks;
}

bool ScriptedPlatform::RestoreDesktopMode()
{
    Calls.push_back("RestoreDesktopMode");
    // SwitchWorks decides only the result here; the screen takes the desktop's size either way.
    ScreenWidth = Desktop.Width;
    ScreenHeight = Desktop.Height;
    return SwitchWorks;
}

void ScriptedPlatform::MessageBox(const std::string& caption, const std::string& text, Icon icon)
{
    Calls.push_back("MessageBox " + text);
    Boxes.push_back(Box{caption, text, icon});
}

} // namespace TestSupport
