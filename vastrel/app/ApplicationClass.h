#pragma once

#include "frame/Point.h"
#include "frame/String.h"

namespace Engine
{

// The single entry through which the window procedure and the game reach the rest of the engine.
// It has no data: each operation forwards to one other object (the widget manager, or the window
// for Quit). Operations are virtual so that a test can stand in for it.
class ApplicationClass
{
public:
    virtual ~ApplicationClass() = default;

    virtual void Draw();
    virtual void Update(float seconds);
    virtual void OnChar(char16_t character);
    virtual void OnKeyDown(int key);
    virtual void OnKeyUp(int key);
    // Points are in screen units, origin bottom left; button 0 left, 1 middle, 2 right.
    virtual void OnMouseMove(const Point& point);
    virtual void OnMouseDown(const Point& point, int button);
    virtual void OnMouseUp(const Point& point);
    // True when the wheel turned away from the user.
    virtual void OnMouseWheel(bool direction);
    // The window lost the focus: hovered and captured widgets and the keys held are dropped.
    virtual void OnDeactivate();
    // Asks the window to close, at once; the message loop ends after the current event.
    virtual void Quit();
};

// The window's caption.
extern const WideString Title;

// The application object; see the start-up routine for how the program's global objects live.
extern ApplicationClass* Application;

} // namespace Engine
