/*
 * Keeps the list of usable fullscreen modes and the desktop size, and uses both to judge and carry
 * out display mode changes. EnumerateModes has to run first, because IsDesktopSize and
 * IsModeSupported compare against what it stored. SetDisplayMode does not consult the list itself;
 * it remembers the last request and whether fullscreen was asked of the platform, which
 * RestoreDisplayMode reads at the end.
 */
#include "DisplayModesClass.h"

#include "PlatformInterface.h"

#include <algorithm>

namespace Engine
{

DisplayModesClass::DisplayModesClass(PlatformInterface& platform) : Platform(platform) {}

void DisplayModesClass::EnumerateModes()
{
    for (const DisplayMode& mode : Platform.GetDisplayModes())
    {
        if (mode.BitsPerPixel != 32 || mode.Width < 800 || mode.Height < 600)
            continue;
        const bool listed = std::any_of(FullscreenModes.begin(), FullscreenModes.end(),
                                        [&](const DisplayMode& kept)
                                        { return kept.Width == mode.Width && kept.Height == mode.Height; });
        // The duplicate check comes first, so a size listed several times is not tested again once
        // it is kept.
        if (!listed && Platform.TestFullscreenMode(mode.Width, mode.Height))
            FullscreenModes.push_back(mode);
    }
    DisplayMode desktop;
    // Without a desktop mode the size stays 0 x 0, and a windowed request then passes only when
    // the host scales the window.
    if (Platform.GetDesktopMode(desktop))
    {
        DesktopWidth = desktop.Width;
        DesktopHeight = desktop.Height;
    }
}

bool DisplayModesClass::IsDesktopSize(int width, int height) const
{
    return width == DesktopWidth && height == DesktopHeight;
}

bool DisplayModesClass::IsModeSupported(int width, int height, bool fullscreen)
{
    if (fullscreen)
    {
        const bool listed = std::any_of(FullscreenModes.begin(), FullscreenModes.end(),
                                        [&](const DisplayMode& mode)
                                        { return mode.Width == width && mode.Height == height; });
        if (!listed)
            Platform.MessageBox("Initializing", "Not supported fullscreen resolution!",
                                PlatformInterface::Icon::Information);
        return listed;
    }
    if ((width > DesktopWidth || height > DesktopHeight) && !Platform.HostScalesWindow())
    {
        Platform.MessageBox("Initializing", "Display resolution is too small!",
                            PlatformInterface::Icon::Information);
        return false;
    }
    return true;
}

bool DisplayModesClass::SetDisplayMode(int width, int height, bool fullscreen)
{
    if (width == CurrentWidth && height == CurrentHeight && fullscreen == CurrentFullscreen)
        return true;
    int screenWidth = 0;
    int screenHeight = 0;
    Platform.GetScreenSize(screenWidth, screenHeight);
    const bool sizeDiffers = width != screenWidth || height != screenHeight;
    // Fullscreen needs a switch when the size differs from the screen or the last request was
    // windowed; a windowed request needs one only to leave fullscreen, whatever its size.
    const bool needed = fullscreen ? (sizeDiffers || !CurrentFullscreen) : CurrentFullscreen;
    bool result = true;
    if (needed)
    {
        result = fullscreen ? Platform.SetFullscreenMode(width, height) : Platform.RestoreDesktopMode();
        ModeChanged = fullscreen;
    }
    CurrentWidth = width;
    CurrentHeight = height;
    CurrentFullscreen = fullscreen;
    return result;
}

void DisplayModesClass::RestoreDisplayMode()
{
    // The flag makes a second call harmless.
    if (ModeChanged)
        Platform.RestoreDesktopMode();
    ModeChanged = false;
}

} // namespace Engine
