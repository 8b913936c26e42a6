/*
 * Turns hover, press and keyboard-focus flags into one of three visual states and the event
 * "Pressed". The mouse callbacks only set flags; Update reads them together later, moves the state
 * and raises the event. Load remembers the texture prefix, and a language change reuses it to find
 * other pictures. The normal picture gives the widget its size and its clickable shape.
 */
#include "WidgetButton.h"

#include "frame/ColorScope.h"
#include "frame/Log.h"
#include "frame/Rect.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"

#include <tinyxml.h>

namespace Engine
{

namespace
{

// Whether a texture of this name is loaded and uploaded; asked without GetTexture's reports.
bool IsUploaded(const std::string& name)
{
    if (ResourceManager == nullptr)
        return false;
    const auto& textures = ResourceManager->Textures();
    const auto found = textures.find(name);
    return found != textures.end() && found->second->IsUploaded();
}

} // namespace

void WidgetButton::Update(float time)
{
    static_cast<void>(time);
    // The keyboard's focus looks like the mouse's hover; only the mouse's hover makes a click.
    const bool lit = Hover || KeyFocus;
    // The tests run one after another, not as alternatives, so a hover and a press found in the
    // same Update take the state from normal through hover to pressed at once.
    if (State == StateNormal && lit)
        State = StateHover;
    if (State == StateHover)
    {
        if (Pressed)
            State = StatePressed;
        else if (!lit)
            State = StateNormal;
    }
    // The release decides the click: the pointer may leave and come back while the button is held,
    // and only where it is now counts. Released outside, the button keeps the hover look only if
    // it has the keyboard's focus.
    if (State == StatePressed && !Pressed)
    {
        if (Hover)
        {
            State = StateHover;
            if (Enabled)
                Notify(WidgetMessage("Pressed"));
        }
        else
        {
            State = lit ? StateHover : StateNormal;
        }
    }
    if (PressRequested)
    {
        // Cleared before the event, so a "Press" sent by the procedure itself waits for the next
        // Update. A request met while the button is disabled is used up without an event.
        PressRequested = false;
        if (Enabled)
            Notify(WidgetMessage("Pressed"));
    }
}

void WidgetButton::HandleMessage(const WidgetMessage& message)
{
    if (message.Name == "Press")
        PressRequested = true;
    else if (message.Name == "Focus")
        KeyFocus = message.BoolValue;
    else if (message.Name == "Enable")
        Enabled = message.BoolValue;
    else if (message.Name == "Language" && !TexturesName.empty())
        TakeLanguageTextures(message.StringValue);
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
    // HitTestMove already tested the shape when the hover was set, so a press needs no second
    // pixel lookup.
    return Hover;
}

bool WidgetButton::HitTestMove(const Point& point)
{
    // The rectangle comes first, so the pixel lookup below gets only points within the size, which
    // TakeTextures copies from this same picture.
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
    if (!Enabled)
    {
        // Greyed out: the normal image, dimmed and half faded.
        if (NormalTexture != nullptr)
        {
            const ColorScope grey(Engine::Color(150, 150, 150, 110));
            NormalTexture->Bind();
            NormalTexture->Draw(0, 0);
        }
        return;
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

void WidgetButton::TakeLanguageTextures(const std::string& language)
{
    if (!language.empty())
    {
        const std::string prefix = language + "/" + TexturesName;
        // All three must be there before any is taken, so the button does not mix languages. With
        // the language "de" and the name "ok", the first one asked for is "de/ok_hover".
        if (IsUploaded(prefix + "_hover") && IsUploaded(prefix + "_normal") &&
            IsUploaded(prefix + "_pressed"))
        {
            TakeTextures(prefix);
            return;
        }
        Log.Error("Button '" + Name + "' has no pictures in the language '" + language +
                  "': it shows its own!");
    }
    TakeTextures(TexturesName);
}

void WidgetButton::TakeTextures(const std::string& prefix)
{
    HoverTexture = GetTexture(prefix + "_hover");
    NormalTexture = GetTexture(prefix + "_normal");
    PressedTexture = GetTexture(prefix + "_pressed");
    // With a picture missing the former size stays. Otherwise one size serves all three states, so
    // the hit area does not change with the state.
    if (HoverTexture == nullptr || NormalTexture == nullptr || PressedTexture == nullptr)
        return;
    const bool same = HoverTexture->GetSize() == NormalTexture->GetSize() &&
                      PressedTexture->GetSize() == NormalTexture->GetSize();
    Assert(same);
    SetSize(NormalTexture->GetSize());
}

} // namespace Engine
