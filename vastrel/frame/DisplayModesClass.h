#pragma once

#include "DisplayMode.h"

#include <vector>

namespace Engine
{

class PlatformInterface;

// The display modes of the renderer's window: lists the usable fullscreen modes, checks a
// requested mode against them and the desktop, switches the display and undoes the switch.
// Owned by the renderer; the platform object is borrowed.
class DisplayModesClass
{
public:
    explicit DisplayModesClass(PlatformInterface& platform);

    // Lists the usable fullscreen modes (32 bits per pixel, at least 800 x 600, each size once,
    // passing the test switch) and records the desktop size.
    void EnumerateModes();
    bool IsDesktopSize(int width, int height) const;
    // Shows the renderer's message ("Not supported fullscreen resolution!" or "Display resolution
    // is too small!") and returns false when the mode cannot be used. A window that its host scales
    // (a page's canvas) is never too large.
    bool IsModeSupported(int width, int height, bool fullscreen);
    // Switches the display when needed; true when no switch was needed or the switch succeeded.
    // The request is stored as current whatever the result.
    bool SetDisplayMode(int width, int height, bool fullscreen);
    // Undoes a fullscreen mode installed by SetDisplayMode; called when the message loop ends.
    void RestoreDisplayMode();

    const std::vector<DisplayMode>& GetFullscreenModes() const { return FullscreenModes; }
    int GetDesktopWidth() const { return DesktopWidth; }
    int GetDesktopHeight() const { return DesktopHeight; }
    int GetCurrentWidth() const { return CurrentWidth; }
    int GetCurrentHeight() const { return CurrentHeight; }
    bool IsCurrentFullscreen() const { return CurrentFullscreen; }
    bool IsModeChanged() const { return ModeChanged; }

private:
    PlatformInterface& Platform;
    int CurrentWidth = 0;
    int CurrentHeight = 0;
    bool CurrentFullscreen = false;
    bool ModeChanged = false;
    int DesktopWidth = 0;
    int DesktopHeight = 0;
    std::vector<DisplayMode> FullscreenModes;
};

} // namespace Engine
