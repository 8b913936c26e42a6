#pragma once

#include "game/PlayerProgress.h"

#include <string>

namespace Engine
{
class PlatformInterface;
}

// The program's global objects.
//
// Each long-lived object is one instance reached through a global pointer declared next to its
// class and defined, null, in the class's source file:
//
//     app/WindowClass.h                     extern WindowClass* Window;   (owns the renderer)
//     resources/SoundClass.h                extern SoundClass* Sound;
//     app/ApplicationClass.h                extern ApplicationClass* Application;
//     widgets/WidgetManagerClass.h          extern WidgetManagerClass* WidgetManager;
//     resources/ResourceManagerClass.h      extern ResourceManagerClass* ResourceManager;
//
// Only Startup creates and destroys them, each at its own step; a pointer is set right after
// its object is created and cleared right after it is deleted, so a global is either a live
// object or null. The game object follows the same pattern (`extern GameClass* GameObject;` in
// game/GameClass.h) and is created and destroyed with the other objects. The log is the exception: a
// static object (Engine::Log) that exists before Startup and writes its tail at process exit.

// Whether the sound device is opened, and the tracks that need it loaded, only once the window's
// first frame is on screen instead of before the pictures: in the page, where opening the device
// makes the browser's sound context (200 to 300 ms) and no sound plays before the player's first
// gesture anyway. Tests set it.
extern bool SoundAfterFirstFrame;

// The middle of the start-up, for the start-up itself and for tools that build the real screens
// on a window they made: the game object, sound, the application, the widget manager and the
// resource manager are created; sound starts (see SoundAfterFirstFrame), the catalogues and the widget file
// are read, and the buttons are wired; the game screen keeps the player's progress in progressPath, starting
// from progressSeed while that file does not exist. The window (and with it the renderer) must exist.
void CreateObjects(Engine::PlatformInterface& platform,
                   const std::string& progressPath = Game::PlayerProgress::FilePath,
                   const std::string& progressSeed = {});
// The start of the shutdown: destroys what CreateObjects made, in the shutdown's order; the game
// screen writes the player's progress as the widget manager goes.
void DestroyObjects();

// The start-up routine: creates every object in order, runs the message loop, tears everything
// down in order. Returns the process exit code: 0 after a run, 1 when the window could not be made.
// A language given (the command line's --lang) is spoken whatever the player or the system chose.
int Startup(Engine::PlatformInterface& platform, const std::string& language = "");
