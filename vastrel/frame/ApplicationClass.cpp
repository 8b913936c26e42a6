#include "ApplicationClass.h"

#include "WindowClass.h"

namespace Engine
{

const WideString Title = u"Vastrel";

ApplicationClass* Application = nullptr;

// The widget manager joins the forwards below when it is built: Draw, Update and the input
// operations go to it, OnDeactivate to its ReleaseMouse.

void ApplicationClass::Draw() {}

void ApplicationClass::Update(float) {}

void ApplicationClass::OnChar(char16_t) {}

void ApplicationClass::OnKeyDown(int) {}

void ApplicationClass::OnKeyUp(int) {}

void ApplicationClass::OnMouseMove(const Point&) {}

void ApplicationClass::OnMouseDown(const Point&, int) {}

void ApplicationClass::OnMouseUp(const Point&) {}

void ApplicationClass::OnMouseWheel(bool) {}

void ApplicationClass::OnDeactivate() {}

void ApplicationClass::Quit()
{
    if (Window != nullptr)
        Window->Close();
}

} // namespace Engine
