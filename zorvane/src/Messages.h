#pragma once

#include "common/sdl/FullscreenKeys.h"

#include <SDL.h>

#include <cstdint>
#include <set>
#include <vector>

namespace Zorvane
{

// One Windows-style window message, as the message handler receives it.
struct Message
{
    uint32_t Number;
    uint32_t First;
    uint32_t Second;

    bool operator==(const Message& other) const
    {
        return Number == other.Number && First == other.First && Second == other.Second;
    }
};

// The Windows virtual-key code of a key as the layout names it (SDL's keycode: on AZERTY the key
// labelled A gives 'A'), or 0 when there is none. The number row gives its digits on every
// layout; keys the layout names outside ASCII (Cyrillic letters) follow their position.
uint32_t VirtualKeyFromKey(SDL_Keycode key, SDL_Scancode scancode);

// Client coordinates packed as Windows does: x in the low, y in the high 16 bits.
uint32_t PackPoint(int x, int y);

// The messages an SDL event stands for, in order; empty when no Windows message exists for it.
std::vector<Message> TranslateEvent(const SDL_Event& event);

// The window's fullscreen keys, F11 and Alt+Enter (see Common::TakeFullscreenKey).
using Common::FullscreenKey;
using Common::TakeFullscreenKey;

} // namespace Zorvane
