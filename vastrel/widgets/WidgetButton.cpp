#include "WidgetButton.h"

#include "frame/Log.h"
#include "frame/Rect.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"

#include <tinyxml.h>

namespace Engine
{

void WidgetButton::Update(float time)
{
    static_cast<void>(time);
    if (State == StateNormal && Hover)
        State = StateHover;
    if (State == StateHover)
    {
        if (Pressed)
            State = StatePressed;
        else if (!Hover)
            State = StateNormal;
    }
    if (State == StatePressed && !Pressed)
    {
        if (Hover)
        {
            State = StateHover;
            Notify(WidgetMessage("Pressed"));
        }
        else
        {
            State = StateNormal;
        }
    }
}

void WidgetButton::OnMouseDown(const Point& point, int button)
{
    static_cast<void>(point);
    static_cast<void>(button);
    Pressed = true;
}

void WidgetButton::OnMouseUp(const Point& point)
{
    static_cast<void>(point);
    Pressed = false;
}

void WidgetButton::OnMouseMove(const Point& point)
{
    static_cast<void>(point);
    Hover = true;
}

bool WidgetButton::HitTestDown(const Point& point, int button)
{
    static_cast<void>(point);
    static_cast<void>(button);
    return Hover;
}

bool WidgetButton::HitTestMove(const Point& point)
{
    if (!Rect(0, 0, Size.x, Size.y).Contains(point))
        return false;
    return NormalTexture != nullptr && !NormalTexture->IsTransparent(point);
}

void WidgetButton::Draw()
{
    if (BaseTexture != nullptr)
    {
        BaseTexture->Bind();
        BaseTexture->Draw(0, 0);
    }
    Texture* image = State == StatePressed ? PressedTexture
                     : State == StateHover ? HoverTexture
                                           : NormalTexture;
    if (image != nullptr)
    {
        image->Bind();
        image->Draw(0, 0);
    }
}

void WidgetButton::Load(const TiXmlElement* element)
{
    Widget::Load(element);
    const TiXmlElement* textures = element->FirstChildElement("Textures");
    const char* prefix = textures != nullptr ? textures->Attribute("name") : nullptr;
    if (prefix == nullptr)
    {
        LogFailure("Button '" + Name + "' has no textures!");
        return;
    }
    TexturesName = prefix;
    const char* base = textures->Attribute("base");
    if (base != nullptr && *base != '\0')
        BaseTexture = GetTexture(std::string(base) + "_base");
    TakeTextures(prefix);
}

void WidgetButton::HandleMessage(const WidgetMessage& message)
{
    if (message.Name == "Language" && !TexturesName.empty())
        TakeTextures(message.StringValue.empty() ? TexturesName : message.StringValue + "/" + TexturesName);
}

void WidgetButton::TakeTextures(const std::string& prefix)
{
    HoverTexture = GetTexture(prefix + "_hover");
    NormalTexture = GetTexture(prefix + "_normal");
    PressedTexture = GetTexture(prefix + "_pressed");
    if (HoverTexture == nullptr || NormalTexture == nullptr || PressedTexture == nullptr)
        return;
    const bool same = HoverTexture->GetSize() == NormalTexture->GetSize() &&
                      PressedTexture->GetSize() == NormalTexture->GetSize();
    Assert(same);
    SetSize(NormalTexture->GetSize());
}

} // namespace Engine
