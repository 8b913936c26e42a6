#pragma once

#include <string>

namespace Engine
{

// One event of the platform's queue, already in the window's terms. Mouse positions are client
// pixels with the origin at the top left, as the platform reports them; the window flips y.
struct PlatformEvent
{
    enum class Kind
    {
        None,
        Close,       // the user or the system asks the window to close (also the quit event)
        Paint,       // the client area must be drawn again
        FocusGained, // keyboard focus came to the window
        FocusLost,   // keyboard focus left the window
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        KeyDown, // Key holds the virtual-key code; auto-repeat delivers it again
        KeyUp,
        Text,             // Text holds the typed characters, UTF-8
        Resized,          // the window's size or its drawable's changed (resizing, fullscreen)
        ToggleFullscreen, // the player asked for fullscreen or back (F11, Alt+Enter), never repeated
        DataAdded,        // data files were added while the program runs (a page's denser pictures)
    };

    Kind Type = Kind::None;
    int X = 0;
    int Y = 0;
    int Button = 0; // 0 left, 1 middle, 2 right
    int Wheel = 0;  // greater than 0 when the wheel turned away from the user
    int Key = 0;
    std::string Text;

    static PlatformEvent Make(Kind type)
    {
        PlatformEvent event;
        event.Type = type;
        return event;
    }
};

} // namespace Engine
