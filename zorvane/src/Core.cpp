#include "Core.h"

#include "RefCounted.h"
#include "VisibleVideo.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

namespace Zorvane
{

std::atomic<int> LiveObjects{0};

std::shared_ptr<Core> Core::Create(const std::string& logName, bool headless, std::string& error)
{
    std::shared_ptr<Core> core(new Core());
    core->Headless = headless;
    core->CounterOrigin = SDL_GetPerformanceCounter();
    // The log is the player's help, never a condition of play.
    std::string reason;
    if (!logName.empty() && !core->Log.Open(logName, reason))
        std::fprintf(stderr, "zorvane: cannot write the log file %s (%s); the game runs without a log\n",
                     logName.c_str(), reason.c_str());
    core->Log.Write(std::string(LogFile::FirstLine) + (headless ? " (headless)" : ""));
    if (headless)
        return core;

    if (!StartVisibleVideo())
    {
        error = std::string("no display: ") + SDL_GetError();
        core->Log.Error(error);
        return nullptr;
    }
    core->VideoStarted = true;
    // SDL's defaults ask for no profile and no version, whatever the host program set before:
    // the plain legacy context an OpenGL 1.1 program gets. Drivers below OpenGL 3.2 refuse a
    // context that names a profile.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    core->Window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, core->HeadlessWidth,
                                    core->HeadlessHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (core->Window == nullptr)
    {
        error = std::string("cannot create the window: ") + SDL_GetError();
        core->Log.Error(error);
        return nullptr;
    }
    core->Context = SDL_GL_CreateContext(core->Window);
    if (core->Context == nullptr)
    {
        error = std::string("no OpenGL context: ") + SDL_GetError();
        core->Log.Error(error);
        return nullptr;
    }
    if (SDL_GL_SetSwapInterval(1) != 0)
        core->Log.Write("vertical sync refused; frames are paced by the engine");
    core->Log.Write(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return core;
}

Core::~Core()
{
    if (Context != nullptr)
    {
        if (FontTexture != 0)
            glDeleteTextures(1, &FontTexture);
        SDL_GL_DeleteContext(Context);
    }
    if (Window != nullptr)
        SDL_DestroyWindow(Window);
    if (VideoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Log.Write("engine shutdown");
}

double Core::Now() const
{
    return double(SDL_GetPerformanceCounter() - CounterOrigin) / double(SDL_GetPerformanceFrequency());
}

void Core::Deliver(const Message& message)
{
    switch (message.Number)
    {
    case ZV_WM_KEYDOWN:
    case ZV_WM_KEYUP:
        if (message.First < 256)
        {
            Keys[message.First] = message.Number == ZV_WM_KEYDOWN;
            Tapped[message.First] |= message.Number == ZV_WM_KEYDOWN;
        }
        break;
    case ZV_WM_LBUTTONDOWN:
        Keys[0x01] = true;
        break;
    case ZV_WM_LBUTTONUP:
        Keys[0x01] = false;
        break;
    case ZV_WM_RBUTTONDOWN:
        Keys[0x02] = true;
        break;
    case ZV_WM_RBUTTONUP:
        Keys[0x02] = false;
        break;
    case ZV_WM_MBUTTONDOWN:
        Keys[0x04] = true;
        break;
    case ZV_WM_MBUTTONUP:
        Keys[0x04] = false;
        break;
    case ZV_WM_KILLFOCUS:
        // Releases that happen in another window never arrive here.
        std::memset(Keys, 0, sizeof(Keys));
        std::memset(Tapped, 0, sizeof(Tapped));
        break;
    default:
        break;
    }
    if (Handlers[ZV_EVENT_MESSAGE] != nullptr)
        Handlers[ZV_EVENT_MESSAGE](message.Number, message.First, message.Second);
    if (message.Number == ZV_WM_CLOSE)
    {
        Log.Write("close requested");
        QuitFlag = true;
    }
}

void Core::Call(int event)
{
    if (Handlers[event] != nullptr)
        Handlers[event](0, 0, 0);
}

void Core::RunUpdate()
{
    ++Updates;
    Call(ZV_EVENT_UPDATE);
    std::memset(Tapped, 0, sizeof(Tapped));
}

int Core::ClientWidth() const
{
    if (Window == nullptr)
        return HeadlessWidth;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(Window, &width, &height);
    return width;
}

int Core::ClientHeight() const
{
    if (Window == nullptr)
        return HeadlessHeight;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(Window, &width, &height);
    return height;
}

} // namespace Zorvane
