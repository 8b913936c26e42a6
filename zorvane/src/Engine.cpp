#include "Engine.h"
#include "LogLocator.h"
#include "Settings.h"

#include <SDL.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace Zorvane
{

// Without vertical sync a frame is not presented sooner than this after the previous one, so
// that the loop does not spin a core at full speed.
static const double ShortestFrame = 1.0 / 120.0;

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
        for (const Message& message : TranslateEvent(event))
            Shared->Deliver(message);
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
    if (Shared->Context != nullptr)
        glViewport(0, 0, Shared->ClientWidth(), Shared->ClientHeight());
    ++Shared->Frames;
    Shared->Call(ZV_EVENT_RENDER);
    if (Shared->Window != nullptr)
        SDL_GL_SwapWindow(Shared->Window);
    double now = Shared->Now();
    if (now - LastFrame < ShortestFrame)
    {
        SDL_Delay(Uint32((ShortestFrame - (now - LastFrame)) * 1000.0) + 1);
        now = Shared->Now();
    }
    Shared->FrameSeconds = now - LastFrame;
    LastFrame = now;
}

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
    const std::string logPath =
        Zorvane::LogLocator::Locate(logName != nullptr && *logName != 0 ? logName : "zorvane.log",
                                    Zorvane::LogLocator::ProgramPath(), std::getenv, problem);
    if (!problem.empty())
    {
        std::fprintf(stderr, "zorvane: %s\n", problem.c_str());
        if ((flags & ZV_INIT_HEADLESS) == 0)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Initializing", problem.c_str(), nullptr);
    }
    // The settings come before the window, whose size they may give.
    static std::unique_ptr<Zorvane::Settings> settings;
    Zorvane::Settings::Current = nullptr;
    settings = std::make_unique<Zorvane::Settings>(
        Zorvane::Settings::Locate(logPath, Zorvane::LogLocator::ProgramPath(), std::getenv));
    settings->Load();
    Zorvane::Settings::Current = settings.get();
    std::string error;
    auto core = Zorvane::Core::Create(logPath, (flags & ZV_INIT_HEADLESS) != 0, error);
    if (core == nullptr)
    {
        std::fprintf(stderr, "zorvane: cannot start the engine: %s\n", error.c_str());
        return false;
    }
    *engine = new Zorvane::Engine(std::move(core));
    return true;
}

extern "C" ZV_API const char* zvGetSetting(const char* key)
{
    if (Zorvane::Settings::Current == nullptr || key == nullptr)
        return "";
    return Zorvane::Settings::Current->Get(key).c_str();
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
