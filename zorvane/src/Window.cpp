#include "Window.h"

#include "Settings.h"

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
        Shared->LogicalWidth = width;
        Shared->LogicalHeight = height;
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
        // The program draws in width × height; the window is that times the desktop's scale (or
        // the size the player left it at), the picture scaled into it.
        int windowWidth = width, windowHeight = height;
        Shared->ChooseWindowSize(windowWidth, windowHeight);
        SDL_SetWindowFullscreen(Shared->Window, 0);
        Shared->DesktopFullscreen = false;
        SDL_SetWindowSize(Shared->Window, windowWidth, windowHeight);
        // Smaller, the picture would be drawn straight into the smaller viewport instead of
        // scaled, its lines and points no thinner.
        SDL_SetWindowMinimumSize(Shared->Window, width, height);
        Shared->WindowedSize[0] = windowWidth;
        Shared->WindowedSize[1] = windowHeight;
        Shared->PlayerSize.Open(windowWidth, windowHeight);
        Shared->WindowOpened = true;
        if (windowWidth != width || windowHeight != height)
            Shared->Log.Write("window " + std::to_string(windowWidth) + " x " + std::to_string(windowHeight));
    }
    Shared->LogicalWidth = width;
    Shared->LogicalHeight = height;
    Shared->Log.Write("window mode " + mode);
    // A window the player left in fullscreen opens so again.
    if (!fullscreen && Settings::Current != nullptr && Settings::Current->GetSwitch("fullscreen"))
        Shared->SetDesktopFullscreen(true);
    return true;
}

} // namespace Zorvane
