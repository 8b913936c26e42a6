#include "System.h"

#include <SDL.h>

#include <cfenv>
#include <cstdio>

static MessageHook Hook = nullptr;

void MaskFloatExceptions()
{
    fedisableexcept(FE_ALL_EXCEPT);
}

void CentreWindow(void* handle, int width, int height)
{
    SDL_Window* window = static_cast<SDL_Window*>(handle);
    if (window == nullptr)
        return;
    SDL_DisplayMode screen;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &screen) != 0)
        return;
    SDL_SetWindowPosition(window, (screen.w - width) / 2, (screen.h - height) / 2);
    SDL_RaiseWindow(window);
}

void ShowMessage(const char* text, const char* caption)
{
    if (Hook != nullptr)
    {
        Hook(text, caption);
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
}

void SetMessageHook(MessageHook hook)
{
    Hook = hook;
}
