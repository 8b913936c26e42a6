#include "VisibleVideo.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace Common
{

namespace
{

// The drivers that open a window on a desktop: X11 and Wayland on Linux, "windows" on Windows.
// An allow list, not a list of exceptions: SDL also carries offscreen, dummy and evdev, which
// run on unseen, and KMSDRM, which takes over a console screen instead of opening a window; a
// driver added by a later SDL must not turn a missing display into a game that nobody sees.
// In a page, "emscripten" draws on the page's canvas.
#ifdef __EMSCRIPTEN__
const char* const DesktopDrivers[] = {"emscripten"};
#else
const char* const DesktopDrivers[] = {"x11", "wayland", "windows"};
#endif

bool IsDesktopDriver(const char* name)
{
    for (const char* driver : DesktopDrivers)
        if (std::strcmp(driver, name) == 0)
            return true;
    return false;
}

} // namespace

bool StartVisibleVideo()
{
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (named != nullptr && *named != 0)
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;

    std::string drivers;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index)
        if (IsDesktopDriver(SDL_GetVideoDriver(index)))
            drivers += (drivers.empty() ? "" : ",") + std::string(SDL_GetVideoDriver(index));
    if (drivers.empty())
    {
        SDL_SetError("this SDL has no video driver that shows a window");
        return false;
    }

    // SDL tries the drivers of a comma-separated hint in turn; the hint is dropped again so that
    // it does not look like the user's own choice to anything that reads it later.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}

} // namespace Common
