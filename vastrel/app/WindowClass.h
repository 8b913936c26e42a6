#pragma once

#include "common/PlayerWindowSize.h"
#include "frame/OpenGLClass.h"
#include "frame/PlatformEvent.h"

#include <functional>
#include <memory>

namespace Engine
{

class PlatformInterface;

// The game's one top-level window: creates it with its renderer, sets its style, size and
// display mode, runs the message loop and turns platform events into ApplicationClass calls.
// The platform object is borrowed and must outlive the window object.
class WindowClass
{
public:
    explicit WindowClass(PlatformInterface& platform);
    // Destroys the renderer; the platform window is already gone by then (Destroy).
    ~WindowClass();
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;

    // Readies the window system, creates the hidden window titled Title and, as its creation
    // step, the renderer. True when the window exists and the renderer is initialised; on false,
    // IsRegistered, HasHandle and IsRendererInitialised tell which step failed.
    bool Create();
    // Applies the style, size and display mode; the desktop's own size forces fullscreen. When
    // the renderer refuses the mode (it shows why), nothing changes.
    void SetMode(int width, int height, bool fullscreen);
    // Sets the logical screen size, applies the mode, shows the window and gives it the focus.
    // A window opens at the preferred size (or the logical size times the desktop's scale),
    // shrunk to the screen but not below the logical size, and centred; the logical screen is
    // scaled into it. With fullscreen preferred, it then covers the screen (desktop fullscreen).
    void Show(int width, int height, bool fullscreen);
    // The window size (in window units) and fullscreen state to open with; a size of 0 asks for
    // the logical size times the desktop's scale.
    void SetPreferredSize(int windowWidth, int windowHeight, bool desktopFullscreen);
    // The scale (drawable pixels per logical unit) that Show(width, height, false) is expected to
    // give, from the preferred size and the screen, before the window is shown: the pictures are
    // loaded at its density once, instead of once at the logical size and again when shown.
    double PredictScale(int width, int height);
    // Desktop fullscreen on or off: the window covers its screen without a mode switch, the
    // logical screen scaled into it. Nothing happens under a fullscreen mode the desktop's size
    // forced, or when the platform refuses.
    void SetDesktopFullscreen(bool on);
    // The message loop: runs until the window is destroyed, then restores the desktop mode.
    void Run();
    // Work that the loop runs once, right after its first frame is on screen (swapped).
    void AfterFirstFrame(std::function<void()> task) { FirstFrameTask = std::move(task); }
    // The close request, handled at once: inactive, then the window is destroyed.
    void Close();
    // On: the clock resumes from now and the loop polls; off: the clock pauses and the loop waits.
    void Activate(bool on);
    void Destroy();

    // The window procedure: one platform event to the application, clock, renderer and sound.
    void WindowProc(const PlatformEvent& event);
    // Backspace, tab, carriage return and escape never reach OnChar; their keys still arrive.
    static bool IsDroppedCharacter(char16_t character);

    bool IsRegistered() const { return Registered; }
    bool HasHandle() const;
    bool IsRendererInitialised() const { return Renderer != nullptr && Renderer->IsInitialised(); }
    OpenGLClass* GetRenderer() { return Renderer.get(); }
    PlatformInterface& GetPlatform() { return Platform; }
    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    bool IsFullscreen() const { return Fullscreen; }
    bool IsDesktopFullscreen() const { return DesktopFullscreen; }
    // The size of the window when it is not fullscreen, in window units: the one to remember.
    int GetWindowedWidth() const { return WindowedWidth; }
    int GetWindowedHeight() const { return WindowedHeight; }
    // Whether the windowed size is the player's, to be remembered.
    const Common::PlayerWindowSize& GetPlayerSize() const { return PlayerSize; }
    bool IsActive() const { return Active; }
    bool IsQuit() const { return Quit; }

private:
    // Uploads the pictures again when the window's scale calls for another density (see Texture).
    void FollowDensity();
    void OnCreate();
    void OnDestroy();
    void OnFocusGained();
    void OnFocusLost();
    void OnResized();
    // The logical position of a mouse event, origin bottom left; false over the bars around the
    // scaled screen.
    bool ClientToScreen(const PlatformEvent& event, Point& point) const;
    void ChooseWindowSize(int& width, int& height);

    PlatformInterface& Platform;
    std::unique_ptr<OpenGLClass> Renderer;
    bool Registered = false;
    int Width = 0;
    int Height = 0;
    bool Fullscreen = false;
    bool DesktopFullscreen = false;
    int PreferredWidth = 0;
    int PreferredHeight = 0;
    bool PreferredFullscreen = false;
    int WindowedWidth = 0;
    int WindowedHeight = 0;
    Common::PlayerWindowSize PlayerSize;
    bool Active = true;
    bool Quit = false;
    std::function<void()> FirstFrameTask;
};

// The window object; see the start-up routine for how the program's global objects live.
extern WindowClass* Window;

} // namespace Engine
