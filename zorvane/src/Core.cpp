/*
 * Starts the log, window and GL context that the engine's objects share, tracks the keys and sizes
 * the window. Create goes in a fixed order, log, video, window, context, and the destructor undoes
 * in reverse whatever was reached. While the loop runs, Engine passes translated events through
 * PlaceMouse to Deliver, which brings the key tables up to date before the handler sees the
 * message; RunUpdate then uses up the taps. In a headless run Window and Context stay null.
 */
#include "Core.h"

#include "RefCounted.h"
#include "Settings.h"
#include "common/sdl/VisibleVideo.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Zorvane
{

std::atomic<int> LiveObjects{0};
const char* const WindowedSizeKey = "zorvane.windowed-size";

std::shared_ptr<Core> Core::Create(const std::string& logName, bool headless, std::string& error)
{
    // The constructor is private, which rules out make_shared. Because the pointer owns the object
    // from here on, each early return below runs the destructor on whatever has been started.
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

    // Windows then leaves the scaling to the engine instead of stretching the window as a bitmap,
    // on every monitor; window units are pixels there.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (!Common::StartVisibleVideo())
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
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    // The window starts hidden; Engine::Run shows it when the loop begins.
    core->Window = SDL_CreateWindow(
        "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, core->LogicalWidth, core->LogicalHeight,
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (core->Window == nullptr)
    {
        error = std::string("cannot create the window: ") + SDL_GetError();
        core->Log.Error(error);
        return nullptr;
    }
    // The window keeps a pointer to this array, not a copy, so zvCentreWindow reads the current
    // size. The array stays valid because the destructor destroys the window before Core's members
    // go.
    SDL_SetWindowData(core->Window, WindowedSizeKey, core->WindowedSize);
    core->Context = SDL_GL_CreateContext(core->Window);
    if (core->Context == nullptr)
    {
        error = std::string("no OpenGL context: ") + SDL_GetError();
        core->Log.Error(error);
        return nullptr;
    }
    // This and glGetString need a current context, which SDL_GL_CreateContext has just provided. A
    // refusal is not fatal, since Engine::Render delays frames that come too soon.
    if (SDL_GL_SetSwapInterval(1) != 0)
        core->Log.Write("vertical sync refused; frames are paced by the engine");
    core->Log.Write(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return core;
}

// Also runs on a Core that Create gave up on, hence the test before each step. Textures go while
// their context exists, the context before its window, and video last.
Core::~Core()
{
    if (Context != nullptr)
    {
        if (FontTexture != 0)
            glDeleteTextures(1, &FontTexture);
        if (PictureTexture != 0)
            glDeleteTextures(1, &PictureTexture);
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
    // Subtracting as integers first keeps the full precision of a large counter value.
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
            // Or-ing keeps the tap when the release arrives in the same step: after down then up,
            // Keys is false but Tapped stays true until RunUpdate clears it.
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
    // Set after the handler has run, so the program still receives the close message but cannot
    // veto it.
    if (message.Number == ZV_WM_CLOSE)
    {
        Log.Write("close requested");
        QuitFlag = true;
    }
}

// Must run before Deliver handles the same message: it looks in Keys to see whether the released
// button is still down, and Deliver clears that entry.
bool Core::PlaceMouse(const Common::FrameScaling& fit, Message& message) const
{
    int button = 0; // the key that a release lets go of, 0 for a move or a press
    switch (message.Number)
    {
    case ZV_WM_MOUSEMOVE:
    case ZV_WM_LBUTTONDOWN:
    case ZV_WM_RBUTTONDOWN:
    case ZV_WM_MBUTTONDOWN:
        break;
    case ZV_WM_LBUTTONUP:
        button = 0x01;
        break;
    case ZV_WM_RBUTTONUP:
        button = 0x02;
        break;
    case ZV_WM_MBUTTONUP:
        button = 0x04;
        break;
    default:
        return true;
    }
    int x = 0, y = 0;
    // Each half of Second is a signed 16-bit coordinate. The cast keeps positions left of or above
    // the window negative: 0xFFFF becomes -1, not 65535.
    fit.ToLogical(int16_t(message.Second & 0xFFFF), int16_t(message.Second >> 16), x, y);
    if (!fit.IsInside(x, y))
    {
        const bool pressed = message.Number == ZV_WM_LBUTTONDOWN || message.Number == ZV_WM_RBUTTONDOWN ||
                             message.Number == ZV_WM_MBUTTONDOWN;
        if (pressed || (button != 0 && !Keys[button]))
            return false;
        // In a logical width of 640, an x of 700 becomes 639, the last column.
        x = std::clamp(x, 0, LogicalWidth - 1);
        y = std::clamp(y, 0, LogicalHeight - 1);
    }
    message.Second = PackPoint(x, y);
    return true;
}

void Core::Call(int event)
{
    if (Handlers[event] != nullptr)
        Handlers[event](0, 0, 0);
}

void Core::RunUpdate()
{
    // Counted before the call, so the handler sees Updates at 1 during the first update.
    ++Updates;
    Call(ZV_EVENT_UPDATE);
    std::memset(Tapped, 0, sizeof(Tapped));
}

Common::FrameScaling Core::Fit() const
{
    if (Window == nullptr)
        return Common::FrameScaling(LogicalWidth, LogicalHeight, LogicalWidth, LogicalHeight, LogicalWidth,
                                    LogicalHeight);
    // The two sizes differ on high-DPI desktops: drawing needs the drawable's pixels, while mouse
    // positions come in window units.
    int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(Window, &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(Window, &windowWidth, &windowHeight);
    return Common::FrameScaling(LogicalWidth, LogicalHeight, drawableWidth, drawableHeight, windowWidth,
                                windowHeight);
}

// The scale the desktop applies to what it shows: Windows, made per-monitor aware, reports the one
// the player chose as the display's dots per inch. Elsewhere SDL's dots per inch are the
// monitor's physical ones, not a chosen scale; a scaling desktop gives a larger drawable instead.
static double DisplayScale(SDL_Window* window)
{
#ifdef _WIN32
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    // 96 dots per inch is Windows' unscaled setting, so 144 gives 1.5. A failed query or a lower
    // value falls through to 1.0.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) == 0 && dpi > 96.0f)
        return dpi / 96.0;
#else
    (void)window;
#endif
    return 1.0;
}

// Takes the logical size in width and height and overwrites both with the window's size. For
// example, 800x600 at scale 2 becomes 1600x1200; a usable area of 1600x900 gives a shrink of 0.75,
// so the result is 1200x900.
void Core::ChooseWindowSize(int& width, int& height) const
{
    const int logicalWidth = width, logicalHeight = height;
    const double scale = DisplayScale(Window);
    width = int(std::lround(logicalWidth * scale));
    height = int(std::lround(logicalHeight * scale));
    int rememberedWidth = 0, rememberedHeight = 0;
    if (Settings::Current != nullptr &&
        Settings::Current->GetSize("window", Settings::LargestWindowSide, rememberedWidth, rememberedHeight))
    {
        width = rememberedWidth;
        height = rememberedHeight;
    }
    SDL_Rect usable;
    const int display = Window != nullptr ? SDL_GetWindowDisplayIndex(Window) : 0;
    // Without a known usable area the size chosen so far stands, unshrunk.
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    // One factor for both sides keeps the proportions, and the 1.0 stops a small window from
    // growing to fill the screen. A remembered size is shrunk too, as the screen may now be
    // smaller.
    const double shrink = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
    width = std::max(logicalWidth, int(width * shrink));
    height = std::max(logicalHeight, int(height * shrink));
}

bool Core::SetDesktopFullscreen(bool on)
{
    if (Window == nullptr)
        return false;
    if (SDL_SetWindowFullscreen(Window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        Log.Error(std::string("fullscreen refused: ") + SDL_GetError());
        return false;
    }
    // Changed only once SDL has agreed, because Engine toggles by negating this flag; after a
    // refusal the next key press tries the same switch again.
    DesktopFullscreen = on;
    Log.Write(on ? "fullscreen on the desktop" : "back to the window");
    return true;
}

void Core::RememberWindow()
{
    // Until SetMode has opened the window there is no size worth saving.
    if (Window == nullptr || Settings::Current == nullptr || !WindowOpened)
        return;
    Settings::Current->RememberWindow(PlayerSize, DesktopFullscreen);
    Settings::Current->Save();
}

} // namespace Zorvane
