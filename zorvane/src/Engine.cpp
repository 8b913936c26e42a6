#include "Engine.h"
#include "LogLocator.h"
#include "Settings.h"

#include <SDL.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In the browser a frame is shown only once the program hands control back: the loop sleeps
// (through emscripten's Asyncify) until the browser's next animation frame.
EM_JS(void, zvWaitAnimationFrame, (),
      { Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); }); });
#endif

namespace Zorvane
{

#ifndef __EMSCRIPTEN__
// Without vertical sync a frame is not presented sooner than this after the previous one, so
// that the loop does not spin a core at full speed.
static const double ShortestFrame = 1.0 / 120.0;
#endif

Engine::Engine(std::shared_ptr<Core> core)
    : Shared(std::move(core)), LogObject(new Zorvane::Log(Shared)), WindowObject(new Zorvane::Window(Shared)),
      RenderObject(new Zorvane::Render(Shared)), InputObject(new Zorvane::Input(Shared)),
      TimerObject(new Zorvane::Timer(Shared)), TextureObject(new Zorvane::Texture(Shared)),
      FontObject(new Zorvane::Font(Shared)), MatrixObject(new Zorvane::Matrix(Shared)),
      ColorObject(new Zorvane::Color(Shared)), VectorObject(new Zorvane::Vector())
{
}

Engine::~Engine()
{
    LogObject->Release();
    WindowObject->Release();
    RenderObject->Release();
    InputObject->Release();
    TimerObject->Release();
    TextureObject->Release();
    FontObject->Release();
    MatrixObject->Release();
    ColorObject->Release();
    VectorObject->Release();
}

void Engine::SetHandler(int event, ZvHandler handler)
{
    if (event < 0 || event >= ZV_EVENT_COUNT)
    {
        Shared->Log.Error("SetHandler: no event " + std::to_string(event));
        return;
    }
    Shared->Handlers[event] = handler;
}

void Engine::Run(int rate)
{
    if (rate <= 0)
    {
        Shared->Log.Error("Run: update rate " + std::to_string(rate) + " is not positive; using 1");
        rate = 1;
    }
    Shared->QuitFlag = false;
    Shared->Updates = 0;
    Shared->Frames = 0;
    Shared->Log.Write("loop start, " + std::to_string(rate) + " updates a second");
    if (Shared->Window != nullptr)
    {
        SDL_ShowWindow(Shared->Window);
        SDL_RaiseWindow(Shared->Window);
    }
    if (!Shared->InitDone)
    {
        Shared->InitDone = true;
        Shared->Call(ZV_EVENT_INIT);
    }
    LastFrame = Shared->Now();
    FrameLoop loop(rate);
    loop.Run(*this);
    Shared->RememberWindow();
    Shared->Call(ZV_EVENT_QUIT);
    Shared->Log.Write("loop end after " + std::to_string(Shared->Updates) + " updates and " +
                      std::to_string(Shared->Frames) + " frames");
}

void Engine::Quit()
{
    Shared->QuitFlag = true;
}

bool Engine::QuitRequested()
{
    return Shared->QuitFlag;
}

double Engine::Now()
{
    return Shared->Now();
}

void Engine::PumpMessages()
{
    if (Shared->Headless)
        return;
    SDL_Event event;
    while (!Shared->QuitFlag && SDL_PollEvent(&event))
    {
        if (TakeWindowEvent(event))
            continue;
        const Common::FrameScaling fit = Shared->Fit();
        for (Message message : TranslateEvent(event))
            if (Shared->PlaceMouse(fit, message))
                Shared->Deliver(message);
    }
}

// F11 and Alt+Enter toggle desktop fullscreen (a held key's repeats do nothing) and reach the
// program as no key at all, their releases neither; a change of size is kept to be remembered
// where it is the player's.
bool Engine::TakeWindowEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
        Shared->PlayerSize.OnInput();
        break;
    default:
        break;
    }
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
    {
        const FullscreenKey key = TakeFullscreenKey(event.key, FullscreenKeysDown);
        if (key == FullscreenKey::Toggle)
            Shared->SetDesktopFullscreen(!Shared->DesktopFullscreen);
        return key != FullscreenKey::None;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        (SDL_GetWindowFlags(Shared->Window) & SDL_WINDOW_FULLSCREEN) == 0)
    {
        SDL_GetWindowSize(Shared->Window, &Shared->WindowedSize[0], &Shared->WindowedSize[1]);
        Shared->PlayerSize.OnWindowedSize(Shared->WindowedSize[0], Shared->WindowedSize[1]);
        return true;
    }
    return false;
}

bool Engine::Quitting()
{
    return Shared->QuitFlag;
}

void Engine::Update()
{
    Shared->RunUpdate();
}

void Engine::Idle()
{
    Shared->Call(ZV_EVENT_IDLE);
}

void Engine::Render()
{
    // The program draws its logical window at its own size, in the drawable's bottom left corner;
    // a larger drawable then shows that picture scaled (lines and points included, as the program
    // drew them), a smaller one gets it drawn straight into the fitted viewport.
    const Common::FrameScaling fit = Shared->Fit();
#ifdef __EMSCRIPTEN__
    // A page's canvas keeps the logical size, and the page scales it: WebGL has no attribute stack
    // and no read buffer to choose for the scaled picture.
    const bool scaled = false;
#else
    const bool scaled = Shared->Context != nullptr && fit.GetScale() > 1.0;
#endif
    if (Shared->Context != nullptr)
    {
        if (scaled)
            glViewport(0, 0, Shared->ClientWidth(), Shared->ClientHeight());
        else
            glViewport(fit.GetLeft(), fit.GetBottom(), fit.GetWidth(), fit.GetHeight());
    }
    ++Shared->Frames;
    Shared->Call(ZV_EVENT_RENDER);
#ifndef __EMSCRIPTEN__
    if (scaled)
        PresentScaled(fit);
#endif
    if (Shared->Window != nullptr)
        SDL_GL_SwapWindow(Shared->Window);
#ifdef __EMSCRIPTEN__
    zvWaitAnimationFrame();
    const double now = Shared->Now();
#else
    double now = Shared->Now();
    if (now - LastFrame < ShortestFrame)
    {
        SDL_Delay(Uint32((ShortestFrame - (now - LastFrame)) * 1000.0) + 1);
        now = Shared->Now();
    }
#endif
    Shared->FrameSeconds = now - LastFrame;
    LastFrame = now;
}

#ifndef __EMSCRIPTEN__
static int PowerOfTwo(int size)
{
    int power = 1;
    while (power < size)
        power *= 2;
    return power;
}

void Engine::PresentScaled(const Common::FrameScaling& fit)
{
    const int width = Shared->ClientWidth(), height = Shared->ClientHeight();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (Shared->PictureTexture == 0 || Shared->PictureTextureWidth < width ||
        Shared->PictureTextureHeight < height)
    {
        // OpenGL 1.1 has power-of-two textures only; the picture fills their bottom left corner.
        if (Shared->PictureTexture == 0)
            glGenTextures(1, &Shared->PictureTexture);
        Shared->PictureTextureWidth = PowerOfTwo(width);
        Shared->PictureTextureHeight = PowerOfTwo(height);
        glBindTexture(GL_TEXTURE_2D, Shared->PictureTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, Shared->PictureTextureWidth, Shared->PictureTextureHeight, 0,
                     GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, Shared->PictureTexture);
    glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    // Whole scales keep every pixel a sharp square; others are smoothed.
    const bool whole = fit.GetWidth() % width == 0 && fit.GetHeight() % height == 0 &&
                       fit.GetWidth() / width == fit.GetHeight() / height;
    const GLint filter = whole ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The bars in the program's own clear colour.
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(fit.GetLeft(), fit.GetBottom(), fit.GetWidth(), fit.GetHeight());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float u = float(width) / float(Shared->PictureTextureWidth);
    const float v = float(height) / float(Shared->PictureTextureHeight);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(u, 0);
    glVertex2f(1, -1);
    glTexCoord2f(u, v);
    glVertex2f(1, 1);
    glTexCoord2f(0, v);
    glVertex2f(-1, 1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}
#endif

} // namespace Zorvane

extern "C" ZV_API bool zvInit(ZvEngine** engine, const char* logName, int flags)
{
    if (engine == nullptr)
    {
        std::fprintf(stderr, "zorvane: zvInit needs a place for the engine\n");
        return false;
    }
    *engine = nullptr;
    // An installed program's log goes to the player's state folder; where that cannot be made,
    // the player is told and the game runs without a log.
    std::string problem;
    std::string note;
    const std::string name = logName != nullptr && *logName != 0 ? logName : "zorvane.log";
    const std::string logPath = Zorvane::LogLocator::Locate(
        name, Zorvane::LogLocator::ProgramPath(), Common::PlayerFolders::SystemVariable, problem, note);
    if (!note.empty())
        std::fprintf(stderr, "zorvane: %s\n", note.c_str());
    if (!problem.empty())
    {
        std::fprintf(stderr, "zorvane: %s\n", problem.c_str());
        if ((flags & ZV_INIT_HEADLESS) == 0)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Initializing", problem.c_str(), nullptr);
    }
    // The settings come before the window, whose size they may give. Where the log's folder
    // refused new files, the settings it holds from earlier runs are where the player's own start.
    static std::unique_ptr<Zorvane::Settings> settings;
    Zorvane::Settings::Current = nullptr;
    settings = std::make_unique<Zorvane::Settings>(
        Zorvane::Settings::Locate(logPath, Zorvane::LogLocator::ProgramPath(),
                                  Common::PlayerFolders::SystemVariable),
        Zorvane::Settings::LocateSeed(name, !note.empty()));
    settings->Load();
    Zorvane::Settings::Current = settings.get();
    std::string error;
    auto core = Zorvane::Core::Create(logPath, (flags & ZV_INIT_HEADLESS) != 0, error);
    if (core == nullptr)
    {
        std::fprintf(stderr, "zorvane: cannot start the engine: %s\n", error.c_str());
        return false;
    }
    if (!note.empty())
        core->Log.Write(note);
    *engine = new Zorvane::Engine(std::move(core));
    return true;
}

extern "C" ZV_API const char* zvGetSetting(const char* key)
{
    if (Zorvane::Settings::Current == nullptr || key == nullptr)
        return "";
    return Zorvane::Settings::Current->Keep(Zorvane::Settings::Current->Get(key));
}

extern "C" ZV_API void zvSetSetting(const char* key, const char* value)
{
    if (Zorvane::Settings::Current == nullptr || key == nullptr)
        return;
    Zorvane::Settings::Current->Set(key, value != nullptr ? value : "");
    Zorvane::Settings::Current->Save();
}

extern "C" ZV_API int zvLiveObjects()
{
    return Zorvane::LiveObjects.load();
}

extern "C" ZV_API void zvCentreWindow(void* handle, int width, int height)
{
    SDL_Window* window = static_cast<SDL_Window*>(handle);
    if (window == nullptr)
        return;
    // The engine's window is centred at the size it gave the window, which scaling may have made
    // larger than the program's; a fullscreen window stays where it is.
    if (const int* size = static_cast<const int*>(SDL_GetWindowData(window, Zorvane::WindowedSizeKey)))
    {
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0)
        {
            SDL_RaiseWindow(window);
            return;
        }
        width = size[0];
        height = size[1];
    }
    SDL_DisplayMode screen;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &screen) != 0)
        return;
    SDL_SetWindowPosition(window, (screen.w - width) / 2, (screen.h - height) / 2);
    SDL_RaiseWindow(window);
}

extern "C" ZV_API bool zvMessageBox(const char* caption, const char* text)
{
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) == 0;
}
