/*
 * Loads widget trees from XML, keeps them by top-level name, and passes frames and input to a
 * stack of widgets on screen. The map owns the trees; the stack and the hover, capture and focus
 * pointers only refer to widgets inside them. A move or a press runs a hit test from the top of
 * the stack down, while a release goes to the widget that took the press and keys go to the
 * focused one. Popping only marks a screen, and Update removes it after its pass over the widgets.
 */
#include "WidgetManagerClass.h"

#include "WidgetButton.h"
#include "WidgetCheckBox.h"
#include "WidgetEdit.h"
#include "WidgetGroup.h"
#include "WidgetTrackBar.h"
#include "frame/Log.h"
#include "frame/String.h"
#include "frame/XmlFile.h"

#include <tinyxml.h>

namespace Engine
{

WidgetManagerClass* WidgetManager = nullptr;

WidgetManagerClass::~WidgetManagerClass()
{
    Clear();
}

void WidgetManagerClass::LoadWidgets(const std::string& path)
{
    TiXmlDocument document;
    int error = 0;
    const XmlFileResult result = ReadXmlFile(path, document, &error);
    if (!ReportXmlFileResult(path, result, error))
    {
        // The other failures have their own reports; a missing or broken file is a failed assertion.
        if (result == XmlFileResult::Missing || result == XmlFileResult::Broken)
            Log.Assertion(__FILE__, __LINE__, "document.LoadFile(path)");
        return;
    }
    const TiXmlElement* root = document.FirstChildElement();
    Assert(root != NULL);
    if (root == nullptr)
        return;
    for (const TiXmlElement* element = root->FirstChildElement("Widget"); element != nullptr;
         element = element->NextSiblingElement("Widget"))
    {
        Widget* widget = CreateWidget(element, nullptr);
        if (widget == nullptr)
            continue;
        // Names must be unique among all trees loaded since the last Clear. The earlier tree
        // stays, and the newcomer is deleted with its children.
        if (WidgetsMap.count(widget->GetName()) != 0)
        {
            LogFailure("Widget '" + widget->GetName() + "' already present!");
            delete widget;
            continue;
        }
        WidgetsMap[widget->GetName()] = widget;
    }
}

Widget* WidgetManagerClass::CreateWidget(const TiXmlElement* element, Widget* parent)
{
    Widget* widget = nullptr;
    // The first attribute found decides, so an element with both "group" and "button" is a group.
    // The game's factory is asked only about elements that no built-in kind claims.
    if (const char* group = element->Attribute("group"))
        widget = new WidgetGroup(group);
    else if (const char* button = element->Attribute("button"))
        widget = new WidgetButton(button);
    else if (const char* edit = element->Attribute("edit"))
        widget = new WidgetEdit(edit);
    else if (const char* check = element->Attribute("check"))
        widget = new WidgetCheckBox(check);
    else if (const char* track = element->Attribute("track"))
        widget = new WidgetTrackBar(track);
    else if (GameFactory != nullptr)
        widget = GameFactory(element);
    if (widget == nullptr)
    {
        Assert(false);
        return nullptr;
    }

    widget->Load(element);
    if (parent != nullptr)
        parent->AddChild(widget);
    // Children are attached in file order, so later siblings are drawn over earlier ones. A child
    // that cannot be made is skipped with everything below it, and the rest still load.
    for (const TiXmlElement* child = element->FirstChildElement("Widget"); child != nullptr;
         child = child->NextSiblingElement("Widget"))
    {
        CreateWidget(child, widget);
    }
    return widget;
}

Widget* WidgetManagerClass::FindWidget(const std::string& path)
{
    const std::vector<std::string> parts = SplitString(path, "::");
    Widget* result = nullptr;
    if (!parts.empty())
    {
        const auto top = WidgetsMap.find(parts[0]);
        if (top != WidgetsMap.end())
            result = top->second;
        // Each further part is searched in the whole subtree, so levels may be left out:
        // "Menu::Ok" can also find an "Ok" that lies inside "Menu::Panel".
        for (std::size_t i = 1; i < parts.size() && result != nullptr; ++i)
            result = result->FindChild(parts[i]);
    }
    if (result == nullptr)
    {
        LogFailure("Widget '" + path + "' not found!");
    }
    return result;
}

void WidgetManagerClass::SetWidgetProc(const std::string& path, WidgetProc procedure)
{
    if (Widget* widget = FindWidget(path))
        widget->SetWidgetProc(procedure);
}

void WidgetManagerClass::PushWidget(const std::string& path, bool modal)
{
    ReleaseMouse();
    Widget* widget = FindWidget(path);
    if (widget == nullptr)
        return;
    WidgetsStack.push_back(widget);
    widget->Modal = modal;
}

void WidgetManagerClass::PopWidget()
{
    Assert(!WidgetsStack.empty());
    if (WidgetsStack.empty())
        return;
    ReleaseMouse();
    // Only marked, because this may run from an event procedure inside Update's pass, where
    // erasing would shift the stack under the loop. Until Update removes it, the screen is still
    // drawn and hit.
    WidgetsStack.back()->PopPending = true;
}

void WidgetManagerClass::Update(float time)
{
    // Event procedures run inside this pass and may push screens: those are updated in it too.
    for (std::size_t i = 0; i < WidgetsStack.size(); ++i)
        WidgetsStack[i]->UpdateTree(time);
    for (auto entry = WidgetsStack.begin(); entry != WidgetsStack.end();)
    {
        if ((*entry)->PopPending)
        {
            (*entry)->PopPending = false;
            entry = WidgetsStack.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
}

void WidgetManagerClass::Draw()
{
    for (Widget* widget : WidgetsStack)
        widget->DrawTree();
}

Widget* WidgetManagerClass::HitTestStack(Point& point, bool press, int button)
{
    if (WidgetsStack.empty())
        return nullptr;
    // Only the top screen's flag counts: when it is modal the loop stops after it, while a modal
    // screen lower down shields nothing as long as a plain one lies above.
    const bool modal = WidgetsStack.back()->Modal;
    for (auto entry = WidgetsStack.rbegin(); entry != WidgetsStack.rend(); ++entry)
    {
        Point local = point;
        Widget* found = press ? (*entry)->HitTestDownTree(local, button) : (*entry)->HitTestMoveTree(local);
        if (found != nullptr)
        {
            point = local;
            return found;
        }
        if (modal)
            break;
    }
    return nullptr;
}

void WidgetManagerClass::OnMouseMove(const Point& point)
{
    if (WidgetsStack.empty())
        return;
    // Moves follow the pointer even while another widget holds the press, which is how a pressed
    // button learns that the pointer has left it.
    Hover(point, true);
}

void WidgetManagerClass::Hover(const Point& point, bool moved)
{
    Point local = point;
    Widget* found = HitTestStack(local, false, 0);
    if (found == WidgetHover && !moved)
        return;
    if (found != WidgetHover)
    {
        LeaveHover();
        WidgetHover = found;
    }
    if (WidgetHover != nullptr)
        WidgetHover->OnMouseMove(local);
}

void WidgetManagerClass::OnMouseDown(const Point& point, int button)
{
    Assert(WidgetCapture == NULL);
    if (WidgetsStack.empty())
        return;
    // The hover may be stale: a screen change drops it, and the pointer need not have moved since.
    // The widget under the press is hovered first, as the move onto it would have done.
    Hover(point, false);
    Point local = point;
    // Asked after the hover is set, because WidgetButton and WidgetEdit accept a press only while
    // hovered.
    Widget* found = HitTestStack(local, true, button);
    if (found == nullptr)
        return;
    WidgetCapture = found;
    SetFocus(found);
    found->OnMouseDown(local, button);
}

void WidgetManagerClass::OnMouseUp(const Point& point)
{
    if (WidgetCapture == nullptr)
        return;
    WidgetCapture->OnMouseUp(point);
    WidgetCapture = nullptr;
}

void WidgetManagerClass::OnMouseWheel(int up)
{
    if (WidgetCapture != nullptr)
        WidgetCapture->OnMouseWheel(up);
}

void WidgetManagerClass::OnKeyDown(int key)
{
    // insert gives false for a key already held, which marks a repeat. The focused widget still
    // gets it, so a held Back goes on deleting, but the screen's key handler does not.
    const bool repeated = !HeldKeys.insert(key).second;
    Widget* focus = WidgetFocus;
    if (focus != nullptr)
        focus->OnKeyDown(key);
    if ((focus == nullptr || !focus->TakesKeys()) && !repeated && ScreenKeys != nullptr &&
        !WidgetsStack.empty())
        ScreenKeys(WidgetsStack.back(), key);
}

void WidgetManagerClass::OnKeyUp(int key)
{
    HeldKeys.erase(key);
    if (WidgetFocus != nullptr)
        WidgetFocus->OnKeyUp(key);
}

void WidgetManagerClass::OnChar(int character)
{
    if (WidgetFocus != nullptr)
        WidgetFocus->OnChar(character);
}

void WidgetManagerClass::ReleaseMouse()
{
    // Leaving comes before the release, so a button or check box sees the release without a hover,
    // and its next Update raises no click unless the pointer has come back over it first.
    LeaveHover();
    if (WidgetCapture != nullptr)
    {
        WidgetCapture->OnMouseUp(Point(0, 0));
        WidgetCapture = nullptr;
    }
}

void WidgetManagerClass::LeaveHover()
{
    if (WidgetHover != nullptr)
    {
        WidgetHover->OnMouseLeave();
        WidgetHover = nullptr;
    }
}

void WidgetManagerClass::SetFocus(Widget* widget)
{
    // The old focus goes first even when the new widget cannot take it, so a press on a plain
    // panel ends text input.
    KillFocus();
    if (widget->CanFocus())
    {
        widget->OnFocus();
        WidgetFocus = widget;
    }
}

void WidgetManagerClass::KillFocus()
{
    if (WidgetFocus != nullptr)
    {
        WidgetFocus->OnFocusLost();
        WidgetFocus = nullptr;
    }
}

void WidgetManagerClass::Clear()
{
    // The pointers are dropped without leave or focus events, since the widgets they name are
    // deleted below, each tree through its top widget's destructor.
    WidgetHover = nullptr;
    WidgetFocus = nullptr;
    WidgetCapture = nullptr;
    HeldKeys.clear();
    WidgetsStack.clear();
    for (auto& entry : WidgetsMap)
        delete entry.second;
    WidgetsMap.clear();
}

void PushWidget(const std::string& path, bool modal)
{
    // The manager must exist by now: these short forms go through the global pointer without a
    // test.
    WidgetManager->PushWidget(path, modal);
}

void PopWidget()
{
    WidgetManager->PopWidget();
}

Widget* FindWidget(const std::string& path)
{
    return WidgetManager->FindWidget(path);
}

void SetWidgetProc(const std::string& path, WidgetProc procedure)
{
    WidgetManager->SetWidgetProc(path, procedure);
}

} // namespace Engine
