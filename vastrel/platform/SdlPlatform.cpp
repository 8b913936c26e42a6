#include "SdlPlatform.h"

#include "FileLocator.h"
#include "MixerLibrary.h"
#include "SdlEvents.h"

#include "common/PlayerFolders.h"
#include "common/sdl/VisibleVideo.h"
#include "frame/LanguageChoice.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>

// In the browser a frame is shown only once the program hands control back: the loop sleeps
// (through emscripten's Asyncify) until the browser's next animation frame.
EM_JS(void, VastrelWaitAnimationFrame, (),
      { Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); }); });
// Whether the page added data files since the last call (it sets Module.dataAdded).
EM_JS(int, VastrelTakeDataAdded, (), {
    const added = !!Module.dataAdded;
    Module.dataAdded = false;
    return added;
});
#endif

namespace Engine
{

SdlPlatform::SdlPlatform()
{
    MixerLibrary::Preload();
}

SdlPlatform::~SdlPlatform()
{
    DeleteContext();
    DestroyWindow();
    Gamepads.Stop();
    if (VideoReady)
        SDL_Quit();
}

FileLocations SdlPlatform::PrepareFiles()
{
#ifdef __EMSCRIPTEN__
    // The browser's runtime starts with a mask that takes every permission away, so the player's
    // file would be saved unreadable and the next visit would start from the first level: the
    // mask a desktop session has.
    umask(022);
#endif
    // SDL gives the program's folder in UTF-8 on every system.
    std::string programFolder;
    if (char* base = SDL_GetBasePath())
    {
        programFolder = base;
        SDL_free(base);
    }
    return FileLocator(programFolder, Common::PlayerFolders::SystemVariable).Prepare();
}

std::string SdlPlatform::GetUserLanguage()
{
    return SystemUserLanguage();
}

bool SdlPlatform::InitVideo()
{
    // Windows then leaves the scaling to the game instead of stretching its window as a bitmap,
    // on every monitor; window units are pixels there.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#ifdef __EMSCRIPTEN__
    // SDL would press the left button as a finger lands, before a long press can be told apart:
    // the page's fingers go through TouchGestures instead.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#endif
    if (!VideoReady)
        VideoReady = Common::StartVisibleVideo();
    if (VideoReady)
        Gamepads.Start();
    return VideoReady;
}

std::uint32_t SdlPlatform::GetTicks()
{
    return SDL_GetTicks();
}

std::uint64_t SdlPlatform::GetPreciseClock()
{
    return SDL_GetPerformanceCounter();
}

bool SdlPlatform::TakePending(PlatformEvent& event)
{
    if (Pending.empty())
        return false;
    event = Pending.front();
    Pending.pop_front();
    return true;
}

bool SdlPlatform::PollEvent(PlatformEvent& event)
{
    return NextEvent(event, SDL_PollEvent);
}

bool SdlPlatform::WaitEvent(PlatformEvent& event)
{
    return NextEvent(event, SDL_WaitEvent);
}

// One SDL event may become several window events (or none, when the event is of no interest: then
// an empty event is handed out, as the message loop expects one per event taken).
bool SdlPlatform::NextEvent(PlatformEvent& event, int (*take)(SDL_Event*))
{
    if (TakePending(event))
        return true;
    std::vector<PlatformEvent> events;
#ifdef __EMSCRIPTEN__
    if (VastrelTakeDataAdded())
        events.push_back(PlatformEvent::Make(PlatformEvent::Kind::DataAdded));
#endif
    Touch.Tick(SDL_GetTicks(), events);
    Pending.insert(Pending.end(), events.begin(), events.end());
    if (TakePending(event))
        return true;
    SDL_Event sdlEvent;
    if (!take(&sdlEvent))
        return false;
    Gamepads.Track(sdlEvent);
    if (!TranslateTouch(sdlEvent, events))
        TranslateSdlEvent(sdlEvent, events, FullscreenKeysDown, GameKeysDown);
    Pending.insert(Pending.end(), events.begin(), events.end());
    if (!TakePending(event))
        event = PlatformEvent();
    return true;
}

bool SdlPlatform::TranslateTouch(const SDL_Event& sdlEvent, std::vector<PlatformEvent>& events)
{
#ifdef __EMSCRIPTEN__
    if (sdlEvent.type == SDL_WINDOWEVENT && sdlEvent.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        Touch.Cancel(events);
    if (sdlEvent.type != SDL_FINGERDOWN && sdlEvent.type != SDL_FINGERMOTION && sdlEvent.type != SDL_FINGERUP)
        return false;
    // SDL gives a finger's position as a share of the window.
    int width = 0, height = 0;
    GetWindowSize(width, height);
    const SDL_TouchFingerEvent& finger = sdlEvent.tfinger;
    const int x = static_cast<int>(finger.x * width), y = static_cast<int>(finger.y * height);
    if (sdlEvent.type == SDL_FINGERDOWN)
        Touch.Down(finger.fingerId, x, y, finger.timestamp, events);
    else if (sdlEvent.type == SDL_FINGERMOTION)
        Touch.Move(finger.fingerId, x, y, events);
    else
        Touch.Up(finger.fingerId, x, y, finger.timestamp, events);
    return true;
#else
    static_cast<void>(sdlEvent);
    static_cast<void>(events);
    return false;
#endif
}

void SdlPlatform::PostQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

bool SdlPlatform::CreateWindow(const std::u16string& title)
{
    if (Window != nullptr)
        return false;
    // SDL's defaults ask for no profile and no version: the plain legacy context an OpenGL 1.1
    // program gets. Drivers below OpenGL 3.2 refuse a context that names a profile.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No destination alpha: nothing reads it, and a window whose pixels carry alpha is shown
    // translucent by compositing desktops.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);

    // The terminator is converted too: SDL_iconv_string does not end its result with one once
    // the text is longer than a few bytes, and the window title would run on into the heap.
    char* utf8 = SDL_iconv_string("UTF-8", "UTF-16LE", reinterpret_cast<const char*>(title.c_str()),
                                  (title.size() + 1) * sizeof(char16_t));
    Window = SDL_CreateWindow(utf8 != nullptr ? utf8 : "", 0, 0, 0, 0,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE |
                                  SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_free(utf8);
    return Window != nullptr;
}

void SdlPlatform::DestroyWindow()
{
    if (Window == nullptr)
        return;
    if (Context != nullptr)
    {
        // The context stays current until the renderer releases it, after the textures are
        // deleted: the window is only hidden, and goes with the context. A context without a
        // drawable is not something an OpenGL 1.x driver offers.
        SDL_HideWindow(Window);
        ContextWindow = Window;
    }
    else
    {
        SDL_DestroyWindow(Window);
    }
    Window = nullptr;
}

void SdlPlatform::SetWindowStyle(bool fullscreen)
{
    if (Window == nullptr)
        return;
    SDL_SetWindowBordered(Window, fullscreen ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(Window, fullscreen ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::SetWindowRect(int x, int y, int clientWidth, int clientHeight)
{
    if (Window == nullptr)
        return;
    SDL_SetWindowSize(Window, clientWidth, clientHeight);
    SDL_SetWindowPosition(Window, x, y);
}

void SdlPlatform::GetFrameExtents(int& left, int& top, int& right, int& bottom)
{
    left = top = right = bottom = 0;
    // Known only once a window manager has framed the window; none frames it under Xvfb.
    if (Window == nullptr || SDL_GetWindowBordersSize(Window, &top, &left, &bottom, &right) != 0)
        left = top = right = bottom = 0;
}

void SdlPlatform::ShowWindow()
{
    if (Window != nullptr)
        SDL_ShowWindow(Window);
}

void SdlPlatform::GetWindowSize(int& width, int& height)
{
    width = height = 0;
    if (Window != nullptr)
        SDL_GetWindowSize(Window, &width, &height);
}

void SdlPlatform::GetDrawableSize(int& width, int& height)
{
    width = height = 0;
    if (Window != nullptr)
        SDL_GL_GetDrawableSize(Window, &width, &height);
}

bool SdlPlatform::SetDesktopFullscreen(bool on)
{
    return Window != nullptr && SDL_SetWindowFullscreen(Window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void SdlPlatform::GetUsableScreenSize(int& width, int& height)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
    {
        GetScreenSize(width, height);
        return;
    }
    width = usable.w;
    height = usable.h;
}

double SdlPlatform::GetDisplayScale()
{
#ifdef _WIN32
    // Per-monitor aware, Windows reports the scale the player chose as the display's dots per inch.
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
        return dpi / 96.0;
    return 1.0;
#else
    // Elsewhere the dots per inch SDL reports are the monitor's physical ones, no scale anybody
    // chose; a desktop that scales gives the window a larger drawable instead, which the renderer
    // fills by itself.
    return 1.0;
#endif
}

void SdlPlatform::RaiseWindow()
{
    if (Window == nullptr)
        return;
    SDL_RaiseWindow(Window);
    // Without a window manager nobody hands out the focus: ask for it directly.
    SDL_SetWindowInputFocus(Window);
}

bool SdlPlatform::CreateContext()
{
    if (Window == nullptr || Context != nullptr)
        return false;
    Context = SDL_GL_CreateContext(Window);
    if (Context == nullptr)
        return false;
    ContextWindow = Window;
    return SDL_GL_MakeCurrent(Window, Context) == 0;
}

void SdlPlatform::DeleteContext()
{
    if (Context == nullptr)
        return;
    SDL_GL_MakeCurrent(ContextWindow, nullptr);
    SDL_GL_DeleteContext(Context);
    Context = nullptr;
    // The window closed before the context went: it goes now.
    if (ContextWindow != Window)
        SDL_DestroyWindow(ContextWindow);
    ContextWindow = nullptr;
}

bool SdlPlatform::SetSwapInterval(int interval)
{
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void SdlPlatform::SwapBuffers()
{
    if (Window != nullptr)
        SDL_GL_SwapWindow(Window);
#ifdef __EMSCRIPTEN__
    VastrelWaitAnimationFrame();
#endif
}

std::vector<DisplayMode> SdlPlatform::GetDisplayModes()
{
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int index = 0; index < count; ++index)
    {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, index, &mode) != 0)
            break;
        modes.emplace_back(mode.w, mode.h, SDL_BYTESPERPIXEL(mode.format) * 8);
    }
    return modes;
}

bool SdlPlatform::TestFullscreenMode(int width, int height)
{
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest;
    return SDL_GetClosestDisplayMode(0, &wanted, &closest) != nullptr && closest.w == width &&
           closest.h == height && SDL_BYTESPERPIXEL(closest.format) == 4;
}

bool SdlPlatform::HostScalesWindow()
{
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

bool SdlPlatform::GetDesktopMode(DisplayMode& mode)
{
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return false;
    mode = DisplayMode(desktop.w, desktop.h, SDL_BYTESPERPIXEL(desktop.format) * 8);
    return true;
}

void SdlPlatform::GetScreenSize(int& width, int& height)
{
    SDL_DisplayMode current;
    if (SDL_GetCurrentDisplayMode(0, &current) != 0)
    {
        width = height = 0;
        return;
    }
    width = current.w;
    height = current.h;
}

bool SdlPlatform::SetFullscreenMode(int width, int height)
{
    if (Window == nullptr)
        return false;
    SDL_DisplayMode mode{};
    mode.w = width;
    mode.h = height;
    return SDL_SetWindowDisplayMode(Window, &mode) == 0 &&
           SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN) == 0;
}

bool SdlPlatform::RestoreDesktopMode()
{
    // Without a window there is no fullscreen mode left: SDL restores the desktop's mode when
    // the fullscreen window goes.
    if (Window == nullptr)
        return true;
    return SDL_SetWindowFullscreen(Window, 0) == 0;
}

std::string SdlPlatform::GetFailureReason()
{
    return SDL_GetError();
}

void SdlPlatform::MessageBox(const std::string& caption, const std::string& text, Icon icon)
{
    const Uint32 flags = icon == Icon::Warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

} // namespace Engine
