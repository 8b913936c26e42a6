#pragma once

#include "WidgetMessage.h"
#include "frame/Color.h"
#include "frame/Point.h"

#include <map>
#include <string>
#include <vector>

class TiXmlElement;

namespace Engine
{

class Widget;

// A widget's event procedure: a plain function, so game code registers free functions.
using WidgetProc = void (*)(Widget* sender, const WidgetMessage& message);

// A named node of the retained user-interface tree. It owns its children (all of ChildsList),
// draws itself and then its children in its own translated coordinates (origin at its bottom-left
// corner, y upwards), updates once per frame, answers hit tests, and receives input from the
// widget manager. Invisible widgets are neither drawn, updated nor hit, and neither are their
// children.
class Widget
{
public:
    explicit Widget(const std::string& name);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Called with the origin already translated to the widget's corner.
    virtual void Draw() = 0;
    virtual void Update(float time) = 0;
    virtual void OnFocus() {}
    virtual void OnFocusLost() {}
    virtual void OnChar(int character) { static_cast<void>(character); }
    virtual void OnKeyDown(int key) { static_cast<void>(key); }
    virtual void OnKeyUp(int key) { static_cast<void>(key); }
    virtual void OnMouseLeave() {}
    // 1 when the wheel turned away from the user, 0 towards.
    virtual void OnMouseWheel(int up) { static_cast<void>(up); }
    // Local coordinates; button 0 left, 1 middle, 2 right.
    virtual void OnMouseDown(const Point& point, int button)
    {
        static_cast<void>(point);
        static_cast<void>(button);
    }
    // Screen coordinates as the window delivered them, or (0, 0) when the manager releases the mouse.
    virtual void OnMouseUp(const Point& point) { static_cast<void>(point); }
    virtual void OnMouseMove(const Point& point) { static_cast<void>(point); }
    virtual bool CanFocus() { return false; }
    // Whether the widget uses the keys itself while it has the focus; keys it does not use are
    // offered to the screen's own key handler as well (see the widget manager).
    virtual bool TakesKeys() { return false; }
    virtual bool HitTestDown(const Point& point, int button);
    virtual bool HitTestMove(const Point& point);
    // Named operations; unknown names are ignored.
    virtual void HandleMessage(const WidgetMessage& message) { static_cast<void>(message); }
    // Named properties: a message of the same name with the value, or an empty message.
    virtual WidgetMessage GetProperty(const WidgetMessage& message);
    // Reads the common settings; every override calls it first.
    virtual void Load(const TiXmlElement* element);

    const std::string& GetName() const { return Name; }
    int GetWidth() const { return Size.x; }
    int GetHeight() const { return Size.y; }
    const Point& GetSize() const { return Size; }
    const Point& GetPosition() const { return Position; }
    const Engine::Color& GetColor() const { return Color; }
    bool IsVisible() const { return Visible; }
    Widget* GetParent() const { return Parent; }
    const std::vector<Widget*>& GetChilds() const { return ChildsList; }
    void SetSize(int width, int height) { Size = Point(width, height); }
    void SetSize(const Point& size) { Size = size; }
    void SetPosition(int x, int y) { Position = Point(x, y); }
    void SetVisible(bool visible) { Visible = visible; }

    void SetWidgetProc(Engine::WidgetProc procedure);
    // Raises an event to the registered procedure, if any.
    void Notify(const WidgetMessage& message);

    // Takes ownership of the child. A name already used in this subtree is reported; the child is
    // still attached but lookups keep finding the earlier widget.
    void AddChild(Widget* child);
    // Detaches the child that holds the name and hands ownership to the caller; its Parent is
    // left for SetParent.
    Widget* RemoveChild(const std::string& name);
    void SetParent(Widget* widget);
    // The widget of this name among the children, or else depth first in the subtree; null if none.
    Widget* FindChild(const std::string& name);

    void DrawTree();
    void UpdateTree(float time);
    // The deepest visible widget under the point (given in the parent's coordinates), later
    // children first; the point is left in that widget's local coordinates.
    Widget* HitTestMoveTree(Point& point);
    Widget* HitTestDownTree(Point& point, int button);

    // Stack flags, kept by the widget manager.
    bool Modal = false;
    bool PopPending = false;

protected:
    // The largest magnitude of a position, size or margin the widget file may give: far beyond the
    // 800 × 600 frame, and small enough that the sums of layout and hit tests stay within int.
    static constexpr int MaxCoordinate = 1 << 16;
    // Loading: the value held within MaxCoordinate, reported with the widget's name when it was not.
    int LimitCoordinate(long long value, const char* what) const;
    // Detaches this very child (not another of the same name) from the list and the map; ownership
    // goes to the caller.
    void DetachChild(Widget* child);

    std::string Name;
    Widget* Parent = nullptr;
    std::map<std::string, Widget*> ChildsMap;
    std::vector<Widget*> ChildsList;
    Engine::WidgetProc WidgetProc = nullptr;
    Point Size;
    Point Position;
    Engine::Color Color;
    bool Visible = true;
};

} // namespace Engine
