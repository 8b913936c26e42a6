#include "FullscreenKeys.h"

namespace Common
{

FullscreenKey TakeFullscreenKey(const SDL_KeyboardEvent& event, std::set<SDL_Scancode>& keysDown)
{
    const SDL_Keysym& key = event.keysym;
    const bool down = event.type == SDL_KEYDOWN;
    const bool f11 = key.sym == SDLK_F11 && (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT | KMOD_GUI)) == 0;
    const bool altEnter = (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0 &&
                          (key.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI)) == 0;
    if (f11 || altEnter)
    {
        if (!down)
        {
            keysDown.erase(key.scancode);
            return FullscreenKey::Taken;
        }
        if (event.repeat != 0)
            return FullscreenKey::Taken;
        keysDown.insert(key.scancode);
        return FullscreenKey::Toggle;
    }
    if (keysDown.count(key.scancode) == 0)
        return FullscreenKey::None;
    // The toggling press held on or let go after its modifier; a new press means that its release
    // was lost (the focus went elsewhere), and is the game's.
    if (down && event.repeat == 0)
    {
        keysDown.erase(key.scancode);
        return FullscreenKey::None;
    }
    if (!down)
        keysDown.erase(key.scancode);
    return FullscreenKey::Taken;
}

} // namespace Common
