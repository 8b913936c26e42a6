#include "Window.h"

#include <string>

namespace Zorvane
{

void Window::SetCaption(const char* text, int)
{
    if (Shared->Window != nullptr)
        SDL_SetWindowTitle(Shared->Window, text != nullptr ? text : "");
}

void* Window::Handle()
{
    return Shared->Window;
}

int Window::Width()
{
    return Shared->ClientWidth();
}

int Window::Height()
{
    return Shared->ClientHeight();
}

bool Window::SetMode(int fullscreen, int width, int height, int bitsPerPixel, int refreshRate)
{
    const std::string mode = std::to_string(width) + " x " + std::to_string(height) +
                             (fullscreen ? ", fullscreen, " + std::to_string(bitsPerPixel) + " bits, " +
                                               std::to_string(refreshRate) + " Hz"
                                         : ", windowed");
    if (width <= 0 || height <= 0)
    {
        Shared->Log.Error("window mode refused: " + mode);
        return false;
    }
    if (Shared->Window == nullptr)
    {
        Shared->HeadlessWidth = width;
        Shared->HeadlessHeight = height;
        Shared->Log.Write("window mode " + mode);
        return true;
    }
    if (fullscreen)
    {
        SDL_DisplayMode wanted = {SDL_PIXELFORMAT_UNKNOWN, width, height, refreshRate, nullptr};
        SDL_DisplayMode found;
        const int display = SDL_GetWindowDisplayIndex(Shared->Window);
        if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &found) == nullptr ||
            SDL_SetWindowDisplayMode(Shared->Window, &found) != 0 ||
            SDL_SetWindowFullscreen(Shared->Window, SDL_WINDOW_FULLSCREEN) != 0)
        {
            Shared->Log.Error("window mode refused: " + mode + ": " + SDL_GetError());
            return false;
        }
    }
    else
    {
        SDL_SetWindowFullscreen(Shared->Window, 0);
        SDL_SetWindowSize(Shared->Window, width, height);
    }
    Shared->Log.Write("window mode " + mode);
    return true;
}

} // namespace Zorvane
