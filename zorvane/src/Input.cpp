/*
 * Answers key queries from the shared core's tables, treating codes outside 0 to 255 as up, and
 * grabs the mouse.
 */
#include "Input.h"

namespace Zorvane
{

bool Input::KeyDown(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < 256 && (Shared->Keys[virtualKey] || Shared->Tapped[virtualKey]);
}

void Input::CaptureMouse(int capture)
{
    if (Shared->Window == nullptr)
        return;
    SDL_SetWindowGrab(Shared->Window, capture ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(capture ? SDL_DISABLE : SDL_ENABLE);
}

} // namespace Zorvane
