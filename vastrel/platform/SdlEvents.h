#pragma once

#include "frame/PlatformEvent.h"

#include <SDL.h>
#include <map>
#include <set>
#include <vector>

namespace Engine
{

// Turns one SDL event into the window's events, appended to events in order: close requests,
// exposure, focus, mouse (client pixels, top-left origin), wheel (y > 0 away from the user),
// keys as virtual-key codes, typed text as UTF-8. Ctrl with a letter, [ \ ] ^ _, Enter or Backspace
// also types its control character (Ctrl+A gives 1, Ctrl+Enter 10), as keyboards do on the original
// platform. Alt, F10 and keys pressed with Alt are the system's and give no key events. F11 and
// Alt+Enter give one ToggleFullscreen when pressed (not when repeated) and no key events, nor do
// that press's repeats and release, whatever is held by then (Alt let go before Enter):
// fullscreenKeysDown keeps the keys pressed for fullscreen until they are released or pressed
// anew, from one call to the next. No key the game saw pressed is left held: gameKeysDown keeps
// each such key with the code its press had, and its release gives that code whatever is held by
// then (Shift let go while Alt is held, as Alt+Shift switches the keyboard's layout) and whatever
// the layout names the key by then; the loss of the focus releases every key still held, before
// FocusLost. A change of the window's size gives Resized. A game controller's buttons are keys too
// (SdlGamepads::ButtonKey). Events that mean nothing to the window append nothing.
void TranslateSdlEvent(const SDL_Event& sdlEvent, std::vector<PlatformEvent>& events,
                       std::set<SDL_Scancode>& fullscreenKeysDown, std::map<SDL_Scancode, int>& gameKeysDown);

// The virtual-key code of a key, 0 when it has none. Letters and digits follow the key's position
// when the layout gives them a non-Latin symbol, so that a Cyrillic layout still gives 'A' to 'Z'.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);

} // namespace Engine
