#include "WindowClass.h"

#include "ApplicationClass.h"
#include "frame/PlatformInterface.h"
#include "frame/StartupTrace.h"
#include "resources/ResourceManagerClass.h"
#include "resources/SoundClass.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

WindowClass* Window = nullptr;

WindowClass::WindowClass(PlatformInterface& platform) : Platform(platform) {}

WindowClass::~WindowClass() = default;

bool WindowClass::Create()
{
    Registered = Platform.InitVideo();
    StartupTrace::Mark("video");
    if (!Registered)
        return false;
    if (!Platform.CreateWindow(Title))
        return false;
    StartupTrace::Mark("window and context");
    OnCreate();
    StartupTrace::Mark("renderer, modes, extensions");
    return IsRendererInitialised();
}

void WindowClass::OnCreate()
{
    Renderer = std::make_unique<OpenGLClass>(Platform);
    if (!Renderer->Init())
        return;
    Renderer->EnumerateModes();
    Renderer->ReadExtensions();
}

bool WindowClass::HasHandle() const
{
    return Platform.HasWindow();
}

void WindowClass::SetMode(int width, int height, bool fullscreen)
{
    if (Renderer == nullptr)
        return;
    if (Renderer->IsDesktopSize(width, height))
        fullscreen = true;
    if (!Renderer->IsModeSupported(width, height, fullscreen))
        return;

    Fullscreen = fullscreen;
    Width = width;
    Height = height;
    Platform.SetWindowStyle(fullscreen);
    if (fullscreen)
    {
        Platform.SetWindowRect(0, 0, width, height);
    }
    else
    {
        int windowWidth = width, windowHeight = height;
        ChooseWindowSize(windowWidth, windowHeight);
        WindowedWidth = windowWidth;
        WindowedHeight = windowHeight;
        PlayerSize.Open(windowWidth, windowHeight);
        // Centre the outer frame on the screen; the platform places the client area.
        int left = 0, top = 0, right = 0, bottom = 0;
        Platform.GetFrameExtents(left, top, right, bottom);
        int screenWidth = 0, screenHeight = 0;
        Platform.GetScreenSize(screenWidth, screenHeight);
        const int outerWidth = windowWidth + left + right;
        const int outerHeight = windowHeight + top + bottom;
        Platform.SetWindowRect((screenWidth - outerWidth) / 2 + left, (screenHeight - outerHeight) / 2 + top,
                               windowWidth, windowHeight);
    }
    Renderer->ApplyMode(width, height, fullscreen);
    FollowDensity();
}

void WindowClass::FollowDensity()
{
    if (ResourceManager != nullptr)
        ResourceManager->SetDensity(ResourceManagerClass::DensityFor(Renderer->GetScaling().GetScale()));
}

void WindowClass::ChooseWindowSize(int& width, int& height)
{
    const int logicalWidth = width, logicalHeight = height;
    if (PreferredWidth > 0 && PreferredHeight > 0)
    {
        width = PreferredWidth;
        height = PreferredHeight;
    }
    else
    {
        const double scale = std::max(Platform.GetDisplayScale(), 1.0);
        width = static_cast<int>(std::lround(logicalWidth * scale));
        height = static_cast<int>(std::lround(logicalHeight * scale));
    }
    // Shrunk uniformly to the screen's usable area, never below the logical size (a desktop too
    // small for that is refused before).
    int usableWidth = 0, usableHeight = 0;
    Platform.GetUsableScreenSize(usableWidth, usableHeight);
    if (usableWidth <= 0 || usableHeight <= 0)
        return;
    const double shrink =
        std::min({1.0, static_cast<double>(usableWidth) / width, static_cast<double>(usableHeight) / height});
    width = std::max(logicalWidth, static_cast<int>(width * shrink));
    height = std::max(logicalHeight, static_cast<int>(height * shrink));
}

void WindowClass::SetPreferredSize(int windowWidth, int windowHeight, bool desktopFullscreen)
{
    PreferredWidth = windowWidth;
    PreferredHeight = windowHeight;
    PreferredFullscreen = desktopFullscreen;
}

double WindowClass::PredictScale(int width, int height)
{
    int drawableWidth = width, drawableHeight = height;
    if (PreferredFullscreen)
        Platform.GetScreenSize(drawableWidth, drawableHeight);
    else if (Renderer == nullptr || !Renderer->IsDesktopSize(width, height))
        ChooseWindowSize(drawableWidth, drawableHeight);
    return Common::FrameScaling(width, height, drawableWidth, drawableHeight, drawableWidth, drawableHeight)
        .GetScale();
}

void WindowClass::SetDesktopFullscreen(bool on)
{
    if (Renderer == nullptr || !HasHandle() || on == DesktopFullscreen || Fullscreen)
        return;
    if (!Platform.SetDesktopFullscreen(on))
        return;
    DesktopFullscreen = on;
    Renderer->FollowWindowSize();
    FollowDensity();
}

void WindowClass::Show(int width, int height, bool fullscreen)
{
    if (Renderer != nullptr)
        Renderer->SetScreenSize(width, height);
    SetMode(width, height, fullscreen);
    Platform.ShowWindow();
    Platform.RaiseWindow();
    if (PreferredFullscreen)
        SetDesktopFullscreen(true);
    // Showing gives the window the focus before the first frame. The platform reports the focus
    // later, if at all (there may be no window manager), so the clock is resumed here: the first
    // update then measures from now, never from tick zero.
    Activate(true);
}

void WindowClass::Run()
{
    for (;;)
    {
        PlatformEvent event;
        const bool taken = Active ? Platform.PollEvent(event) : Platform.WaitEvent(event);
        if (taken)
            WindowProc(event);
        if (Quit)
            break;
        // A frame's update may close the window (the menu's exit); nothing is drawn into a
        // destroyed window.
        if (Active && IsRendererInitialised() && Renderer->Tick() && !Quit)
        {
            Renderer->DrawFrame();
            if (FirstFrameTask)
            {
                const std::function<void()> task = std::move(FirstFrameTask);
                FirstFrameTask = nullptr;
                task();
            }
        }
    }
    if (Renderer != nullptr)
        Renderer->RestoreDisplayMode();
}

void WindowClass::Close()
{
    Activate(false);
    Destroy();
}

void WindowClass::Activate(bool on)
{
    if (Renderer != nullptr)
    {
        if (on)
            Renderer->Resume();
        else
            Renderer->Pause();
    }
    Active = on;
}

void WindowClass::Destroy()
{
    if (!Platform.HasWindow())
        return;
    Platform.DestroyWindow();
    OnDestroy();
}

void WindowClass::OnDestroy()
{
    Quit = true;
    // Wakes a loop that waits for events (the window was inactive when it closed).
    Platform.PostQuit();
}

void WindowClass::OnFocusGained()
{
    Activate(true);
    // Sound resumes after the window and the clock.
    if (Sound != nullptr)
        Sound->StartOutput();
}

void WindowClass::OnFocusLost()
{
    // Sound pauses before anything else.
    if (Sound != nullptr)
        Sound->PauseOutput();
    if (Application != nullptr)
        Application->OnDeactivate();
    Activate(false);
}

void WindowClass::OnResized()
{
    if (Renderer == nullptr)
        return;
    Renderer->FollowWindowSize();
    FollowDensity();
    int width = 0, height = 0;
    Platform.GetWindowSize(width, height);
    if (!Fullscreen && !DesktopFullscreen && width > 0 && height > 0)
    {
        WindowedWidth = width;
        WindowedHeight = height;
        PlayerSize.OnWindowedSize(width, height);
    }
    // An inactive window draws only when asked, and its picture is stale at the new size. Twice:
    // a driver may learn the drawable's new size only at a swap (Mesa's software rasteriser does),
    // and draw the first frame after a resize at the old one.
    if (!Active && Renderer->IsInitialised() && HasHandle())
        for (int frame = 0; frame < 2; ++frame)
            Renderer->DrawFrame();
}

bool WindowClass::ClientToScreen(const PlatformEvent& event, Point& point) const
{
    if (Renderer == nullptr)
    {
        point = Point(event.X, Height - event.Y);
        return true;
    }
    int x = 0, y = 0;
    Renderer->GetScaling().ToLogical(event.X, event.Y, x, y);
    point = Point(x, Height - y);
    return Renderer->GetScaling().IsInside(x, y);
}

void WindowClass::WindowProc(const PlatformEvent& event)
{
    using Kind = PlatformEvent::Kind;
    if (event.Type == Kind::MouseDown || event.Type == Kind::MouseWheel || event.Type == Kind::KeyDown ||
        event.Type == Kind::ToggleFullscreen)
        PlayerSize.OnInput();
    switch (event.Type)
    {
    case Kind::Close:
        Close();
        return;
    case Kind::Paint:
        if (IsRendererInitialised() && HasHandle())
            Renderer->DrawFrame();
        return;
    case Kind::FocusGained:
        OnFocusGained();
        return;
    case Kind::FocusLost:
        OnFocusLost();
        return;
    case Kind::Resized:
        OnResized();
        return;
    case Kind::ToggleFullscreen:
        SetDesktopFullscreen(!DesktopFullscreen);
        return;
    case Kind::DataAdded:
        if (ResourceManager != nullptr)
            ResourceManager->RetryDensity();
        return;
    default:
        break;
    }

    if (Application == nullptr)
        return;
    // Moves and releases over the bars arrive with their position outside the screen, so that
    // a pressed or lit button lets go; a press there goes nowhere.
    Point point;
    const bool inside = ClientToScreen(event, point);
    switch (event.Type)
    {
    case Kind::MouseMove:
        Application->OnMouseMove(point);
        break;
    case Kind::MouseDown:
        if (inside)
            Application->OnMouseDown(point, event.Button);
        break;
    case Kind::MouseUp:
        Application->OnMouseUp(point);
        break;
    case Kind::MouseWheel:
        Application->OnMouseWheel(event.Wheel > 0);
        break;
    case Kind::KeyDown:
        Application->OnKeyDown(event.Key);
        break;
    case Kind::KeyUp:
        Application->OnKeyUp(event.Key);
        break;
    case Kind::Text:
        for (char16_t character : ToWide(event.Text))
            if (!IsDroppedCharacter(character))
                Application->OnChar(character);
        break;
    default:
        break;
    }
}

bool WindowClass::IsDroppedCharacter(char16_t character)
{
    return character == 8 || character == 9 || character == 13 || character == 27;
}

} // namespace Engine
