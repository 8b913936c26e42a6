/*
 * Builds and walks a tree of named widgets. Each widget keeps its children twice: in a list, which
 * owns them and sets the drawing order, and in a map, which holds one child per name; AddChild and
 * DetachChild change both together. The tree functions recurse from a widget into its children and
 * call the virtual Draw, Update and hit tests, which work in local coordinates. An invisible
 * widget ends these walks for its whole branch.
 */
#include "Widget.h"

#include "frame/Log.h"
#include "frame/Rect.h"

#include <GL/gl.h>
#include <algorithm>
#include <tinyxml.h>

namespace Engine
{

Widget::Widget(const std::string& name) : Name(name) {}

Widget::~Widget()
{
    // Every child is destroyed once, through the list: it also holds the children whose name was
    // a duplicate, which the map never took and which would otherwise leak.
    for (Widget* child : ChildsList)
        delete child;
    ChildsList.clear();
    ChildsMap.clear();
}

bool Widget::HitTestDown(const Point& point, int button)
{
    static_cast<void>(button);
    return Rect(0, 0, Size.x, Size.y).Contains(point);
}

bool Widget::HitTestMove(const Point& point)
{
    return Rect(0, 0, Size.x, Size.y).Contains(point);
}

WidgetMessage Widget::GetProperty(const WidgetMessage& message)
{
    static_cast<void>(message);
    return WidgetMessage();
}

void Widget::Load(const TiXmlElement* element)
{
    Rect rect;
    if (const TiXmlElement* position = element->FirstChildElement("Position"))
        rect.Load(position);
    Size = Point(LimitCoordinate(rect.w, "w"), LimitCoordinate(rect.h, "h"));
    Position = Point(LimitCoordinate(rect.x, "x"), LimitCoordinate(rect.y, "y"));
    if (const TiXmlElement* color = element->FirstChildElement("Color"))
        Color.Load(color);
    Visible = ReadBoolAttribute(element, "visible", true);
}

// Both ends of the range are allowed: 65536 passes, while 70000 is reported and comes back as
// 65536, and -70000 as -65536. The wide parameter lets a caller pass a sum that would not fit in
// int.
int Widget::LimitCoordinate(long long value, const char* what) const
{
    if (value >= -MaxCoordinate && value <= MaxCoordinate)
        return static_cast<int>(value);
    Log.Error("Value " + std::to_string(value) + " of '" + what + "' out of range in widget '" + Name + "'!");
    Assert(false);
    return value < 0 ? -MaxCoordinate : MaxCoordinate;
}

void Widget::SetWidgetProc(Engine::WidgetProc procedure)
{
    // A second registration is reported but still replaces the first; passing null over a
    // procedure already set is reported too.
    if (WidgetProc != nullptr)
    {
        Log.Error("Widget '" + Name + "' already have WidgetProc!");
        Assert(false);
    }
    WidgetProc = procedure;
}

void Widget::Notify(const WidgetMessage& message)
{
    if (WidgetProc != nullptr)
        WidgetProc(this, message);
}

void Widget::AddChild(Widget* child)
{
    // FindChild searches the whole subtree, while the map insertion below refuses only a name
    // already held by a direct child.
    if (FindChild(child->Name) != nullptr)
    {
        Log.Error("Widget '" + child->Name + "' already present among childs of '" + Name + "'!");
        Assert(false);
    }
    ChildsMap.insert(std::make_pair(child->Name, child));
    ChildsList.push_back(child);
    // SetParent takes the child out of its former parent. When that is this same parent, the older
    // of its two list entries goes and the new one stays.
    child->SetParent(this);
}

Widget* Widget::RemoveChild(const std::string& name)
{
    const auto entry = ChildsMap.find(name);
    if (entry == ChildsMap.end())
    {
        Log.Error("There is no widget '" + name + "' among childs of '" + Name + "'!");
        Assert(false);
        return nullptr;
    }
    Widget* child = entry->second;
    DetachChild(child);
    return child;
}

void Widget::DetachChild(Widget* child)
{
    const auto listed = std::find(ChildsList.begin(), ChildsList.end(), child);
    if (listed != ChildsList.end())
        ChildsList.erase(listed);
    // A child added to its own parent again is still listed: its entry stays.
    if (std::find(ChildsList.begin(), ChildsList.end(), child) != ChildsList.end())
        return;
    // A duplicate that never got the name must not take the entry from the sibling that holds it.
    const auto entry = ChildsMap.find(child->Name);
    if (entry == ChildsMap.end() || entry->second != child)
        return;
    ChildsMap.erase(entry);
    // A duplicate of the name that is still listed takes the name over, so that it stays findable.
    const auto namesake = std::find_if(ChildsList.begin(), ChildsList.end(),
                                       [&](const Widget* other) { return other->Name == child->Name; });
    if (namesake != ChildsList.end())
        ChildsMap.insert(std::make_pair(child->Name, *namesake));
}

void Widget::SetParent(Widget* widget)
{
    Assert(widget != NULL);
    if (widget == nullptr)
        return;
    // Detached by identity: a duplicate-named sibling must stay where it is.
    if (Parent != nullptr)
        Parent->DetachChild(this);
    Parent = widget;
}

Widget* Widget::FindChild(const std::string& name)
{
    const auto entry = ChildsMap.find(name);
    if (entry != ChildsMap.end())
        return entry->second;
    for (Widget* child : ChildsList)
    {
        if (Widget* found = child->FindChild(name))
            return found;
    }
    return nullptr;
}

void Widget::DrawTree()
{
    if (!Visible)
        return;
    glPushMatrix();
    // The translations add up along the recursion: a child at (10, 5) in a top-level widget at
    // (100, 50) draws from (110, 55). The push and pop undo them before the next sibling.
    glTranslatef(static_cast<float>(Position.x), static_cast<float>(Position.y), 0.0f);
    Draw();
    for (Widget* child : ChildsList)
        child->DrawTree();
    glPopMatrix();
}

void Widget::UpdateTree(float time)
{
    if (!Visible)
        return;
    Update(time);
    // Indexing, not iterators: an event procedure may add children during the pass.
    for (std::size_t i = 0; i < ChildsList.size(); ++i)
        ChildsList[i]->UpdateTree(time);
}

Widget* Widget::HitTestMoveTree(Point& point)
{
    if (!Visible)
        return nullptr;
    point -= Position;
    // Later children are drawn on top, so they are asked first. The widget's own rectangle is
    // tested last, so a child lying outside it can still be hit.
    for (auto child = ChildsList.rbegin(); child != ChildsList.rend(); ++child)
    {
        // A child shifts the point it is given even when it misses, so each gets a copy. With this
        // widget at (100, 50) and a child at (10, 5), the point (130, 70) becomes (30, 20) here
        // and (20, 15) in the child.
        Point local = point;
        if (Widget* found = (*child)->HitTestMoveTree(local))
        {
            point = local;
            return found;
        }
    }
    return HitTestMove(point) ? this : nullptr;
}

Widget* Widget::HitTestDownTree(Point& point, int button)
{
    if (!Visible)
        return nullptr;
    point -= Position;
    for (auto child = ChildsList.rbegin(); child != ChildsList.rend(); ++child)
    {
        Point local = point;
        if (Widget* found = (*child)->HitTestDownTree(local, button))
        {
            point = local;
            return found;
        }
    }
    return HitTestDown(point, button) ? this : nullptr;
}

} // namespace Engine
