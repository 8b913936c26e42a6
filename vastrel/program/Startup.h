#pragma once

namespace Engine
{
class PlatformInterface;
}

// The program's global objects.
//
// Each long-lived object is one instance reached through a global pointer declared next to its
// class and defined, null, in the class's source file:
//
//     frame/WindowClass.h       extern WindowClass* Window;           (owns the renderer)
//     frame/ApplicationClass.h  extern ApplicationClass* Application;
//
// Only Startup creates and destroys them, each at its own step; a pointer is set right after
// its object is created and cleared right after it is deleted, so a global is either a live
// object or null. The sound system, the resource manager, the widget manager and the game
// object follow the same pattern (`extern SoundClass* Sound;` in its header, and so on) and join
// Startup at the steps marked for them. The log is the exception: a static object (Engine::Log)
// that exists before Startup and writes its tail at process exit.

// The start-up routine: creates every object in order, runs the message loop, tears everything
// down in order. Returns the process exit code, 0 on every path, failures included.
int Startup(Engine::PlatformInterface& platform);
