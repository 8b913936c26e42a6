#pragma once

#include "SdlGamepads.h"
#include "TouchGestures.h"
#include "frame/PlatformInterface.h"

#include <deque>
#include <map>
#include <set>

struct SDL_Window;
union SDL_Event;

namespace Engine
{

// The platform on SDL2: one window with a legacy GL context, SDL's event queue and
// ticks, display 0's modes, SDL message boxes (standard error where none can be shown). SDL is
// shut down when the object is destroyed.
class SdlPlatform : public PlatformInterface
{
public:
    // Starts opening the sound library (MixerLibrary), which the window need not wait for.
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Locates the files from the program's own folder and the environment (FileLocator).
    FileLocations PrepareFiles() override;
    // Linux: LANGUAGE, LC_ALL, LC_MESSAGES, LANG; Windows: the user's interface language.
    std::string GetUserLanguage() override;

    // Also starts the game controllers; the game goes on without them where they cannot start.
    bool InitVideo() override;
    std::uint32_t GetTicks() override;
    std::uint64_t GetPreciseClock() override;
    bool PollEvent(PlatformEvent& event) override;
    bool WaitEvent(PlatformEvent& event) override;
    void PostQuit() override;

    bool CreateWindow(const std::u16string& title) override;
    bool HasWindow() const override { return Window != nullptr; }
    void DestroyWindow() override;
    void SetWindowStyle(bool fullscreen) override;
    void SetWindowRect(int x, int y, int clientWidth, int clientHeight) override;
    void GetFrameExtents(int& left, int& top, int& right, int& bottom) override;
    void ShowWindow() override;
    void GetWindowSize(int& width, int& height) override;
    void GetDrawableSize(int& width, int& height) override;
    bool SetDesktopFullscreen(bool on) override;
    void GetUsableScreenSize(int& width, int& height) override;
    double GetDisplayScale() override;
    void RaiseWindow() override;

    bool CreateContext() override;
    void DeleteContext() override;
    bool SetSwapInterval(int interval) override;
    void SwapBuffers() override;

    std::vector<DisplayMode> GetDisplayModes() override;
    bool TestFullscreenMode(int width, int height) override;
    // In a page, whose canvas the page scales.
    bool HostScalesWindow() override;
    bool GetDesktopMode(DisplayMode& mode) override;
    void GetScreenSize(int& width, int& height) override;
    bool SetFullscreenMode(int width, int height) override;
    bool RestoreDesktopMode() override;

    // SDL's last error message.
    std::string GetFailureReason() override;
    void MessageBox(const std::string& caption, const std::string& text, Icon icon) override;

private:
    // Takes queued translated events first; SDL events that mean nothing to the window give None.
    bool TakePending(PlatformEvent& event);
    bool NextEvent(PlatformEvent& event, int (*take)(SDL_Event*));
    // In a page, fingers on the canvas become the mouse's events (TouchGestures); true when the
    // event was a finger's.
    bool TranslateTouch(const SDL_Event& sdlEvent, std::vector<PlatformEvent>& events);

    bool VideoReady = false;
    SDL_Window* Window = nullptr;
    void* Context = nullptr;
    // The window the context was made on; hidden, not destroyed, while the context outlives it.
    SDL_Window* ContextWindow = nullptr;
    std::deque<PlatformEvent> Pending;
    // The keys held down since they switched fullscreen, and those the game saw pressed and not
    // yet released (TranslateSdlEvent).
    std::set<SDL_Scancode> FullscreenKeysDown;
    std::map<SDL_Scancode, int> GameKeysDown;
    SdlGamepads Gamepads;
    TouchGestures Touch;
};

} // namespace Engine
