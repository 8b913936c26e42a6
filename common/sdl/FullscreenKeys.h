#pragma once

// Not SDL.h: it would rename the main of every file that includes this one (SDL_main).
#include <SDL_events.h>
#include <set>

namespace Common
{

// What a key event (SDL_KEYDOWN or SDL_KEYUP) is to the window's fullscreen keys, F11 and
// Alt+Enter (either Enter), which the game never sees: Toggle for a press that switches fullscreen
// (not a repeat), Taken for the rest of their events, None for the game's own keys. A fullscreen
// key's release is taken whatever is held by then (Alt let go before Enter): keysDown keeps the
// keys pressed for fullscreen until they are released, from one call to the next; a new press of
// one means that its release was lost (the focus went elsewhere), and is the game's.
enum class FullscreenKey
{
    None,
    Toggle,
    Taken
};
FullscreenKey TakeFullscreenKey(const SDL_KeyboardEvent& event, std::set<SDL_Scancode>& keysDown);

} // namespace Common
