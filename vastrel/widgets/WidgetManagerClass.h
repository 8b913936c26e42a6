#pragma once

#include "Widget.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class TiXmlElement;

namespace Engine
{

// Builds the widgets the toolkit does not know ("game", "menu", "hint"); returns a new widget, or
// null for an element it does not know either. Supplied by the game at start-up.
using GameWidgetFactory = Widget* (*)(const TiXmlElement* element);

// The screen's own keys: called with the top screen of the stack and a key that was pressed (not
// repeated while held) and that no focused widget takes. Supplied by the game at start-up.
using ScreenKeyHandler = void (*)(Widget* screen, int key);

// Owns the whole user interface: the top-level widgets of the widget file, the stack of active
// screens, and the routing of input by hit testing, hover, capture and focus.
class WidgetManagerClass
{
public:
    WidgetManagerClass() = default;
    ~WidgetManagerClass();
    WidgetManagerClass(const WidgetManagerClass&) = delete;
    WidgetManagerClass& operator=(const WidgetManagerClass&) = delete;

    void SetGameWidgetFactory(GameWidgetFactory factory) { GameFactory = factory; }
    void SetScreenKeyHandler(ScreenKeyHandler handler) { ScreenKeys = handler; }

    // Builds every top-level widget of the file. Called once at start-up, after the resource
    // catalogues, since widgets look up their textures and fonts while they load.
    void LoadWidgets(const std::string& path);
    // The factory: builds the widget of the element and, recursively, its children; null when
    // the element names no known type.
    Widget* CreateWidget(const TiXmlElement* element, Widget* parent);
    // "main::game": a top-level name, then names anywhere below it. Null after a report.
    Widget* FindWidget(const std::string& path);
    void SetWidgetProc(const std::string& path, WidgetProc procedure);

    void PushWidget(const std::string& path, bool modal);
    // The top screen leaves the stack at the end of the next Update.
    void PopWidget();

    void Update(float time);
    void Draw();

    // Points are in screen coordinates, origin bottom left.
    void OnMouseMove(const Point& point);
    void OnMouseDown(const Point& point, int button);
    void OnMouseUp(const Point& point);
    void OnMouseWheel(int up);
    // Keys go to the focused widget, as they always did. A press that no focused widget takes
    // (none has the focus, or it does not use keys) also goes to the screen key handler, once per
    // press: the platform's repeats of a held key do not reach it.
    void OnKeyDown(int key);
    void OnKeyUp(int key);
    void OnChar(int character);
    // Ends hover and capture (on focus loss and screen changes); the focus stays.
    void ReleaseMouse();
    // Forgets the keys held down (on focus loss, when their releases may never come).
    void ReleaseKeys() { HeldKeys.clear(); }
    bool IsKeyHeld(int key) const { return HeldKeys.count(key) != 0; }

    // Deletes every widget; the manager is empty afterwards.
    void Clear();

    Widget* GetHover() const { return WidgetHover; }
    Widget* GetFocus() const { return WidgetFocus; }
    Widget* GetCapture() const { return WidgetCapture; }
    const std::vector<Widget*>& GetStack() const { return WidgetsStack; }

private:
    // The topmost screen that the point hits (only the top one when it is modal); the point is
    // left in the found widget's local coordinates.
    Widget* HitTestStack(Point& point, bool press, int button);
    // Makes the widget under the point the hovered one. The hovered widget is told of the point
    // when the pointer moved or when it has just become the hovered one.
    void Hover(const Point& point, bool moved);
    void LeaveHover();
    void SetFocus(Widget* widget);
    void KillFocus();

    Widget* WidgetHover = nullptr;
    Widget* WidgetFocus = nullptr;
    Widget* WidgetCapture = nullptr;
    std::map<std::string, Widget*> WidgetsMap;
    std::vector<Widget*> WidgetsStack;
    GameWidgetFactory GameFactory = nullptr;
    ScreenKeyHandler ScreenKeys = nullptr;
    std::set<int> HeldKeys;
};

// The program's one widget manager, created and destroyed by the start-up routine.
extern WidgetManagerClass* WidgetManager;

// Game code's way to the widget manager.
void PushWidget(const std::string& path, bool modal);
void PopWidget();
Widget* FindWidget(const std::string& path);
void SetWidgetProc(const std::string& path, WidgetProc procedure);

} // namespace Engine
