#pragma once

// Not SDL.h: it would rename the main of every file that includes this one (SDL_main).
#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <vector>

namespace Engine
{

// The game controllers plugged in, through SDL's game controller interface and its own mapping
// database. Each is opened when SDL announces it (those present at start are announced too) and
// closed when it is unplugged, so that every pad drives the game, whenever it was plugged in.
class SdlGamepads
{
public:
    SdlGamepads() = default;
    ~SdlGamepads() { Stop(); }
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's controller subsystem; false (and the game goes on without pads) when it cannot.
    bool Start();
    // Closes every pad and stops the subsystem; before SDL itself is shut down.
    void Stop();
    // Opens or closes a pad on SDL's arrival and removal events; other events are not looked at.
    void Track(const SDL_Event& event);
    std::size_t Count() const { return Pads.size(); }

    // The key a button stands for, 0 for none: the shoulder buttons and the d-pad's left and right
    // are the arrow keys that turn the field, up and down those that move the menu's focus; A is
    // Enter (closes a panel, presses the focused button), B Escape (back), X is Z (undo) and Y is
    // R (replay), Back is H (the hint).
    static int ButtonKey(Uint8 button);

private:
    bool Started = false;
    std::vector<SDL_GameController*> Pads;
};

} // namespace Engine
