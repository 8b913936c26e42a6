/*
 * Mouse handlers only record flags and, during a drag, the value; Update turns these into the
 * thumb's state, glow and position, and Draw just reads the result. Hit tests and presses
 * therefore use the thumb position of the last Update. Load fetches the images and takes the
 * widget's size from the track image. Any image may be null: it is then not drawn, counts as
 * transparent and measures zero.
 */
#include "WidgetTrackBar.h"

#include "frame/ColorScope.h"
#include "frame/Log.h"
#include "frame/Math.h"
#include "frame/OpenGLClass.h"
#include "frame/Rect.h"
#include "frame/XmlFile.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"

#include <tinyxml.h>

namespace Engine
{

namespace
{

bool Solid(const Texture* texture, const Point& point)
{
    return texture != nullptr && !texture->IsTransparent(point);
}

void DrawImage(Texture* texture, const Point& at)
{
    if (texture == nullptr)
        return;
    texture->Bind();
    texture->Draw(at);
}

} // namespace

void WidgetTrackBar::OnMouseDown(const Point& point, int button)
{
    static_cast<void>(button);
    Pressed = true;
    // Subtracting the thumb's corner gives a pixel of its image: with the thumb at x 135, a press
    // at 140 tests column 5. A press elsewhere on the track sets Pressed but starts no drag.
    Dragging = Solid(ThumbNormalTexture, point - ThumbPosition);
}

void WidgetTrackBar::OnMouseUp(const Point& point)
{
    static_cast<void>(point);
    Pressed = false;
    Dragging = false;
}

void WidgetTrackBar::OnMouseMove(const Point& point)
{
    Hover = true;
    // The width is a divisor, so a widget without one keeps its value.
    if (Dragging && Size.x != 0)
        Value = static_cast<float>(point.x) / static_cast<float>(Size.x);
}

bool WidgetTrackBar::HitTestMove(const Point& point)
{
    if (!Rect(0, 0, Size.x, Size.y).Contains(point))
        return false;
    return Solid(FillBaseTexture, point) || Solid(ThumbNormalTexture, point - ThumbPosition);
}

bool WidgetTrackBar::HitTestDown(const Point& point, int button)
{
    static_cast<void>(button);
    // Unlike the move test, a solid thumb pixel is not enough here; the track must be solid under
    // the point.
    return Rect(0, 0, Size.x, Size.y).Contains(point) && Solid(FillBaseTexture, point);
}

void WidgetTrackBar::Update(float time)
{
    // Both branches need a settled state, so a change of Pressed during a switch waits for its
    // end: a quick click still fades fully in before fading out.
    if (State == StateReleased && Pressed)
    {
        State = StateSwitching;
        TargetState = StateHeld;
    }
    else if (State == StateHeld && !Pressed)
    {
        State = StateSwitching;
        TargetState = StateReleased;
    }

    if (State == StateSwitching)
    {
        // With Speed 4 and steps of 0.1 this runs 0.4, 0.8, 1.2, so the third call settles the
        // state.
        Transition += time * Speed;
        if (Transition > 1.0f)
        {
            State = TargetState;
            Transition = 0.0f;
        }
    }

    // Holding clears the glow, so after release it builds up from zero again if the pointer is
    // still there.
    if (State == StateHeld)
        Glow = 0.0f;
    else
        Glow = Clamp(0.0f, 1.0f, Glow + (Hover ? time * Speed : -time * Speed));

    const int thumbWidth = ThumbNormalTexture != nullptr ? ThumbNormalTexture->GetWidth() : 0;
    const int thumbHeight = ThumbNormalTexture != nullptr ? ThumbNormalTexture->GetHeight() : 0;
    const int fillWidth = FillTexture != nullptr ? FillTexture->GetWidth() : 0;
    const int fillHeight = FillTexture != nullptr ? FillTexture->GetHeight() : 0;
    // The thumb's centre travels between the margins: fill width 200, margin 10, thumb width 20
    // and value 0.75 give 0 + 180 * 0.75 = 135, centre 145, which is also where FillWidth ends the
    // fill.
    ThumbPosition.x = Round(static_cast<float>(Margin - thumbWidth / 2) +
                            static_cast<float>(fillWidth - 2 * Margin) * Value);
    ThumbPosition.y = (fillHeight - thumbHeight) / 2;
}

float WidgetTrackBar::FillWidth() const
{
    const int fillWidth = FillTexture != nullptr ? FillTexture->GetWidth() : 0;
    return static_cast<float>(Margin) + static_cast<float>(fillWidth - 2 * Margin) * Value;
}

void WidgetTrackBar::Draw()
{
    DrawImage(FillBaseTexture, Point(0, 0));

    if (FillTexture != nullptr && FillTexture->GetTexWidth() > 0 && FillTexture->GetTexHeight() > 0)
    {
        const float width = FillWidth();
        const float height = static_cast<float>(FillTexture->GetHeight());
        FillTexture->Bind();
        // The texture coordinates shrink with the quad, so the fill is cropped at the value, not
        // squeezed.
        DrawQuad(0.0f, 0.0f, width, height, 0.0f, width / static_cast<float>(FillTexture->GetTexWidth()),
                 0.0f, height / static_cast<float>(FillTexture->GetTexHeight()));
    }

    DrawImage(FillTopTexture, Point(0, 0));

    if (State == StateHeld)
    {
        DrawImage(ThumbPressedTexture, ThumbPosition);
        return;
    }
    DrawImage(ThumbNormalTexture, ThumbPosition);
    if (Glow != 0.0f)
    {
        const ColorScope glow(EaseInOut(Glow));
        DrawImage(ThumbHoverTexture, ThumbPosition);
    }
    if (State == StateSwitching)
    {
        // At Transition 0.25 the pressed image has strength 0.25 on the way to held and 0.75 on
        // the way back, so each fade starts and ends at the settled look.
        const ColorScope fade(TargetState == StateHeld ? Transition : 1.0f - Transition);
        DrawImage(ThumbPressedTexture, ThumbPosition);
    }
}

void WidgetTrackBar::Load(const TiXmlElement* element)
{
    Widget::Load(element);
    const TiXmlElement* textures = element->FirstChildElement("Textures");
    const char* prefix = textures != nullptr ? textures->Attribute("name") : nullptr;
    if (prefix == nullptr)
    {
        LogFailure("Track bar '" + Name + "' has no textures!");
        return;
    }
    const std::string p = prefix;
    FillBaseTexture = GetTexture(p + "_fill_base");
    FillTopTexture = GetTexture(p + "_fill_top");
    FillTexture = GetTexture(p + "_fill");
    ThumbPressedTexture = GetTexture(p + "_thumb_pressed");
    ThumbNormalTexture = GetTexture(p + "_thumb_normal");
    ThumbHoverTexture = GetTexture(p + "_thumb_hover");
    Margin = LimitCoordinate(ReadIntAttribute(textures, "margin", Margin), "margin");
    // Done after the base class has loaded, so the track image's size wins.
    if (FillBaseTexture != nullptr)
        SetSize(FillBaseTexture->GetSize());
}

} // namespace Engine
