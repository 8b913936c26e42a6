#pragma once

#include "LogFile.h"
#include "Messages.h"
#include "Zorvane.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace Zorvane
{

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
    void Call(int event);
    // Runs one update: counts it, calls the update handler, then forgets the taps it has seen.
    void RunUpdate();

    int ClientWidth() const;
    int ClientHeight() const;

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
    int HeadlessWidth = 640;
    int HeadlessHeight = 480;

private:
    Core() = default;
    Uint64 CounterOrigin = 0;
    bool VideoStarted = false;
};

} // namespace Zorvane
