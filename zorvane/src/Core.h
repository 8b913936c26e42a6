#pragma once

#include "LogFile.h"
#include "Messages.h"
#include "Zorvane.h"
#include "common/FrameScaling.h"
#include "common/PlayerWindowSize.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace Zorvane
{

// The window's data key under which the engine keeps WindowedSize (int[2]) for zvCentreWindow.
extern const char* const WindowedSizeKey;

// The state that the engine's objects share: the window and its GL context, the log, the key
// states, the handlers and the loop counters. Every engine object holds a shared pointer to it,
// so the window outlives the last object that could touch it; its destructor closes the window,
// shuts SDL's video down and writes the shutdown line.
class Core
{
public:
    // Opens the log (none for an empty name) and (unless headless) the window and context. A log
    // that cannot be written is said once on standard error, and the engine runs without it. On
    // failure returns nullptr and sets `error` to the reason, already written to the log.
    static std::shared_ptr<Core> Create(const std::string& logName, bool headless, std::string& error);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Seconds of the real clock since the engine was created.
    double Now() const;

    // Keeps the key table in step with the message and hands it to the message handler;
    // a close message also ends the loop.
    void Deliver(const Message& message);
    // Turns a mouse message's window position into logical pixels in the fit; false when it goes
    // nowhere. Moves over the bars around the picture arrive at its nearest edge, and so does the
    // release of a button held down, which would otherwise stay down; a press there, or the
    // release of a button that is not down (its press was on a bar), goes nowhere.
    bool PlaceMouse(const Common::FrameScaling& fit, Message& message) const;
    void Call(int event);
    // Runs one update: counts it, calls the update handler, then forgets the taps it has seen.
    void RunUpdate();

    // The logical window: the size the program last asked SetMode for (the window's size at
    // creation before that). The program draws in it; the engine scales it into the drawable.
    int ClientWidth() const { return LogicalWidth; }
    int ClientHeight() const { return LogicalHeight; }
    // Where the logical window lies in the drawable now (the identity when headless).
    Common::FrameScaling Fit() const;
    // The window's size for a logical size: the remembered one, or the logical size times the
    // desktop's scale, shrunk to the screen's usable area but not below the logical size.
    void ChooseWindowSize(int& width, int& height) const;
    // Desktop fullscreen on or off (no mode switch); false when refused or when headless.
    bool SetDesktopFullscreen(bool on);
    // Keeps the window's size (once the player changed it, or when one was remembered) and its
    // fullscreen in the settings; nothing changes while both stay as the engine chose them.
    void RememberWindow();

    bool Headless = false;
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    LogFile Log;
    bool Keys[256] = {};
    // Keys pressed since the last update: a tap shorter than one update step still reads as
    // held during the next update. Cleared after each update.
    bool Tapped[256] = {};
    ZvHandler Handlers[ZV_EVENT_COUNT] = {};
    bool QuitFlag = false;
    bool InitDone = false;
    int Updates = 0;
    int Frames = 0;
    double FrameSeconds = 0;
    unsigned FontTexture = 0;
    // The copy of the logical picture that a larger drawable shows scaled; its size in texels.
    unsigned PictureTexture = 0;
    int PictureTextureWidth = 0;
    int PictureTextureHeight = 0;
    int LogicalWidth = 640;
    int LogicalHeight = 480;
    // The windowed size the engine last gave the window or the player dragged it to, in window
    // units; what zvCentreWindow centres.
    int WindowedSize[2] = {640, 480};
    // Whether the windowed size is the player's, to be remembered; opened by SetMode.
    Common::PlayerWindowSize PlayerSize;
    bool WindowOpened = false;
    bool DesktopFullscreen = false;

private:
    Core() = default;
    Uint64 CounterOrigin = 0;
    bool VideoStarted = false;
};

} // namespace Zorvane
