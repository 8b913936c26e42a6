#include "WindowClass.h"

#include "ApplicationClass.h"
#include "frame/PlatformInterface.h"
#include "resources/SoundClass.h"

namespace Engine
{

WindowClass* Window = nullptr;

WindowClass::WindowClass(PlatformInterface& platform) : Platform(platform) {}

WindowClass::~WindowClass() = default;

bool WindowClass::Create()
{
    Registered = Platform.InitVideo();
    if (!Registered)
        return false;
    if (!Platform.CreateWindow(Title))
        return false;
    OnCreate();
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
        // Centre the outer frame on the screen; the platform places the client area.
        int left = 0, top = 0, right = 0, bottom = 0;
        Platform.GetFrameExtents(left, top, right, bottom);
        int screenWidth = 0, screenHeight = 0;
        Platform.GetScreenSize(screenWidth, screenHeight);
        const int outerWidth = width + left + right;
        const int outerHeight = height + top + bottom;
        Platform.SetWindowRect((screenWidth - outerWidth) / 2 + left, (screenHeight - outerHeight) / 2 + top,
                               width, height);
    }
    Renderer->ApplyMode(width, height, fullscreen);
}

void WindowClass::Show(int width, int height, bool fullscreen)
{
    if (Renderer != nullptr)
        Renderer->SetScreenSize(width, height);
    SetMode(width, height, fullscreen);
    Platform.ShowWindow();
    Platform.RaiseWindow();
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
            Renderer->DrawFrame();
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

Point WindowClass::ClientToScreen(const PlatformEvent& event) const
{
    return Point(event.X, Height - event.Y);
}

void WindowClass::WindowProc(const PlatformEvent& event)
{
    using Kind = PlatformEvent::Kind;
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
    default:
        break;
    }

    if (Application == nullptr)
        return;
    switch (event.Type)
    {
    case Kind::MouseMove:
        Application->OnMouseMove(ClientToScreen(event));
        break;
    case Kind::MouseDown:
        Application->OnMouseDown(ClientToScreen(event), event.Button);
        break;
    case Kind::MouseUp:
        Application->OnMouseUp(ClientToScreen(event));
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
