/*
 * Runs a toggle whose clicks are decided in Update from flags that the mouse callbacks set. A
 * release over the widget flips the value and raises "Checked". Load fetches the pictures and the
 * label's font and works out a size that covers both box and label, so the inherited rectangle
 * test accepts clicks on the text too.
 */
#include "WidgetCheckBox.h"

#include "frame/Log.h"
#include "resources/Font.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"

#include <algorithm>
#include <tinyxml.h>

namespace Engine
{

void WidgetCheckBox::Update(float time)
{
    static_cast<void>(time);
    // A hover and a press seen in the same Update pass through both steps, from 0 to 2.
    if (State == 0 && Hover)
        State = 1;
    if (State == 1)
    {
        if (Pressed)
            State = 2;
        else if (!Hover)
            State = 0;
    }
    if (State == 2 && !Pressed)
    {
        // The pointer left before the release, so the click is given up without a toggle.
        if (!Hover)
        {
            State = 0;
            return;
        }
        // Flipped before the event, so a procedure that asks for the property "Checked" already
        // gets the new value.
        Checked = !Checked;
        Notify(WidgetMessage("Checked", Checked));
        State = 1;
    }
}

void WidgetCheckBox::OnMouseDown(const Point& point, int button)
{
    static_cast<void>(point);
    static_cast<void>(button);
    Pressed = true;
}

void WidgetCheckBox::OnMouseUp(const Point& point)
{
    static_cast<void>(point);
    Pressed = false;
}

void WidgetCheckBox::OnMouseMove(const Point& point)
{
    static_cast<void>(point);
    Hover = true;
}

void WidgetCheckBox::HandleMessage(const WidgetMessage& message)
{
    // No event is raised here, so an event procedure may set the value without being called again.
    if (message.Name == "Checked")
        Checked = message.BoolValue;
}

WidgetMessage WidgetCheckBox::GetProperty(const WidgetMessage& message)
{
    if (message.Name == "Checked")
        return WidgetMessage("Checked", Checked);
    return WidgetMessage();
}

void WidgetCheckBox::Draw()
{
    Texture* box = State == 2 ? PressedTexture : State == 1 ? HoverTexture : NormalTexture;
    if (box != nullptr)
    {
        box->Bind();
        box->Draw(0, 0);
    }
    if (Checked && MarkTexture != nullptr)
    {
        MarkTexture->Bind();
        MarkTexture->Draw(0, 0);
    }
    if (TextFont != nullptr)
    {
        TextFont->Bind();
        TextFont->Draw(Text, TextPosition);
    }
}

void WidgetCheckBox::Load(const TiXmlElement* element)
{
    Widget::Load(element);
    Checked = ReadBoolAttribute(element, "state", false);

    if (const TiXmlElement* text = element->FirstChildElement("Text"))
    {
        const char* string = text->Attribute("string");
        Text = string != nullptr ? ToWide(string, true) : WideString();
        const char* font = text->Attribute("font");
        TextFont = GetFont(font != nullptr ? font : "");
        TextPosition.Load(text);
        TextPosition = Point(LimitCoordinate(TextPosition.x, "x"), LimitCoordinate(TextPosition.y, "y"));
    }
    else
    {
        Log.Error("Check box '" + Name + "' has no text!");
        Assert(false);
    }

    const TiXmlElement* textures = element->FirstChildElement("Textures");
    const char* prefix = textures != nullptr ? textures->Attribute("name") : nullptr;
    if (prefix != nullptr)
    {
        PressedTexture = GetTexture(std::string(prefix) + "_pressed");
        NormalTexture = GetTexture(std::string(prefix) + "_normal");
        HoverTexture = GetTexture(std::string(prefix) + "_hover");
        MarkTexture = GetTexture(std::string(prefix) + "_mark");
    }
    else
    {
        Log.Error("Check box '" + Name + "' has no textures!");
        Assert(false);
    }

    // Replaces the size that Widget::Load read. A label 80 wide at x 24 gives the width 104; a
    // font 16 high and a box 20 high give the height 20. A missing font or picture counts as 0.
    const int textWidth = TextFont != nullptr ? TextFont->Measure(Text) : 0;
    const int fontHeight = TextFont != nullptr ? TextFont->GetHeight() : 0;
    const int boxHeight = NormalTexture != nullptr ? NormalTexture->GetHeight() : 0;
    // A label as wide as int allows plus the pen's offset would pass int: added wide, then held.
    const int width = LimitCoordinate(static_cast<long long>(textWidth) + TextPosition.x, "w");
    SetSize(width, std::max(fontHeight, boxHeight));
}

} // namespace Engine
