/*
 * Passes drawing, frame updates and input on to the widget manager, and a quit request to the
 * window. Input comes from WindowClass::WindowProc, which has already turned mouse positions into
 * logical points. Nothing is queued here, so a call made while its target is null is lost.
 */
#include "ApplicationClass.h"

#include "WindowClass.h"
#include "widgets/WidgetManagerClass.h"

namespace Engine
{

const WideString Title = u"Vastrel";

ApplicationClass* Application = nullptr;

// Each forward goes to the widget manager while it exists (start-up steps 7 to 19).

void ApplicationClass::Draw()
{
    if (WidgetManager != nullptr)
        WidgetManager->Draw();
}

void ApplicationClass::Update(float seconds)
{
    if (WidgetManager != nullptr)
        WidgetManager->Update(seconds);
}

void ApplicationClass::OnChar(char16_t character)
{
    if (WidgetManager != nullptr)
        WidgetManager->OnChar(character);
}

void ApplicationClass::OnKeyDown(int key)
{
    if (WidgetManager != nullptr)
        WidgetManager->OnKeyDown(key);
}

void ApplicationClass::OnKeyUp(int key)
{
    if (WidgetManager != nullptr)
        WidgetManager->OnKeyUp(key);
}

void ApplicationClass::OnMouseMove(const Point& point)
{
    if (WidgetManager != nullptr)
        WidgetManager->OnMouseMove(point);
}

void ApplicationClass::OnMouseDown(const Point& point, int button)
{
    if (WidgetManager != nullptr)
        WidgetManager->OnMouseDown(point, button);
}

void ApplicationClass::OnMouseUp(const Point& point)
{
    if (WidgetManager != nullptr)
        WidgetManager->OnMouseUp(point);
}

void ApplicationClass::OnMouseWheel(bool direction)
{
    // Becomes 1 or 0, not a signed step: WindowProc passes Wheel > 0, so a Wheel of -1 arrives as
    // 0.
    if (WidgetManager != nullptr)
        WidgetManager->OnMouseWheel(direction ? 1 : 0);
}

void ApplicationClass::OnDeactivate()
{
    if (WidgetManager != nullptr)
    {
        WidgetManager->ReleaseMouse();
        WidgetManager->ReleaseKeys();
    }
}

void ApplicationClass::Quit()
{
    // Close destroys the window before it returns, so a caller inside an update carries on without
    // one; Run tests its Quit flag after Tick and skips the drawing.
    if (Window != nullptr)
        Window->Close();
}

} // namespace Engine
