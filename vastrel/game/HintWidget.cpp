/*
 * Shows a panel of text lines over a darkened screen and fades it in and out. Other code drives it
 * by messages: "Clear" and "AddLine" fill and size it, "Show" and "Hide" start the fades, and
 * "Close" drops it at once. Update moves the state from opening to shown and from closing to
 * closed, and in the closed state tells the game screen to go back to normal. Draw takes its
 * opacity from the same Fade value.
 */
#include "HintWidget.h"

#include "PanelFrame.h"
#include "frame/Color.h"
#include "frame/ColorScope.h"
#include "frame/Math.h"
#include "frame/OpenGLClass.h"
#include "frame/UntexturedScope.h"
#include "resources/Font.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"
#include "widgets/WidgetManagerClass.h"

#include <algorithm>

using Engine::WidgetMessage;

namespace Game
{

HintWidget::HintWidget(const std::string& name) : Widget(name)
{
    FrameTexture = Engine::GetTexture("field_hint");
}

// Claims every point, inside the panel or not, so a press anywhere can dismiss it.
bool HintWidget::HitTestDown(const Engine::Point& point, int button)
{
    static_cast<void>(point);
    static_cast<void>(button);
    return true;
}

bool HintWidget::HitTestMove(const Engine::Point& point)
{
    static_cast<void>(point);
    return true;
}

void HintWidget::HandleMessage(const WidgetMessage& message)
{
    if (message.Name == "Press")
    {
        // Goes through the mouse handler, so the same minimum showing time applies as to a click.
        OnMouseDown(Engine::Point(), 0);
    }
    else if (message.Name == "Show")
    {
        Visible = true;
        PanelState = HintState::HintOpening;
        ShownTime = 0.0f;
        Fade = 0.0f;
    }
    else if (message.Name == "Hide")
    {
        // Closing starts from full opacity, even if the panel was still fading in.
        Fade = 1.0f;
        ShownTime = 0.0f;
        PanelState = HintState::HintClosing;
    }
    else if (message.Name == "Close")
    {
        Visible = false;
        Fade = 0.0f;
        ShownTime = 0.0f;
        PanelState = HintState::HintClosed;
    }
    else if (message.Name == "Clear")
    {
        WidestLine = 0;
        Lines.clear();
    }
    else if (message.Name == "AddLine")
    {
        Lines.push_back(message.TextValue);
        if (Engine::Font* font = Engine::GetFont(FontName))
            WidestLine = std::max(WidestLine, font->Measure(message.TextValue));
        // The margins add 20 on each side: a widest line of 200 gives a width of 240. DrawLines
        // relies on the same 20.
        SetSize(WidestLine + 40, static_cast<int>(Lines.size()) * LineStep + 40);
    }
}

WidgetMessage HintWidget::GetProperty(const WidgetMessage& message)
{
    // Still true while the panel fades out; it turns false only when the closed state is reached.
    if (message.Name == "Visible")
        return WidgetMessage("Visible", PanelState != HintState::HintClosed);
    return WidgetMessage();
}

void HintWidget::Update(float time)
{
    switch (PanelState)
    {
    case HintState::HintOpening:
        // At this rate a full fade takes 0.4 of the unit time is given in, as 1 / 2.5.
        Fade += 2.5f * time;
        if (Fade >= 1.0f)
        {
            Fade = 1.0f;
            PanelState = HintState::HintShown;
        }
        break;
    case HintState::HintShown:
        Fade = 1.0f;
        ShownTime += time;
        break;
    case HintState::HintClosing:
        Fade -= 2.5f * time;
        if (Fade <= 0.0f)
        {
            Fade = 0.0f;
            PanelState = HintState::HintClosed;
        }
        break;
    case HintState::HintClosed:
        // Without the game screen nothing is told; the panel still hides itself.
        if (Engine::Widget* game = Engine::FindWidget("main::game"))
            game->HandleMessage(WidgetMessage("StateNormal"));
        Visible = false;
        Fade = 0.0f;
        break;
    }
}

void HintWidget::OnMouseDown(const Engine::Point& point, int button)
{
    static_cast<void>(point);
    static_cast<void>(button);
    // Presses during the fades, or just after the panel has fully appeared, are ignored, so a
    // quick second press does not dismiss it unread.
    if (PanelState == HintState::HintShown && ShownTime > 0.25f)
        HandleMessage(WidgetMessage("Hide"));
}

void HintWidget::DrawBox(float ox, float oy) const
{
    DrawPanelFrame(*FrameTexture, ox, oy, static_cast<float>(Size.x), static_cast<float>(Size.y));
}

void HintWidget::DrawLines(float ox, float oy) const
{
    Engine::Font* font = Engine::GetFont(FontName);
    if (font == nullptr)
        return;
    font->Bind();
    const float h = static_cast<float>(Size.y);
    // Lines run downwards from the top edge, where y is largest. As the height is the line count
    // times LineStep plus 40, the last line lands 20 above the bottom.
    for (std::size_t i = 0; i < Lines.size(); ++i)
        font->Draw(Lines[i], ox + 20.0f, oy + h - 20.0f - static_cast<float>(LineStep) * (i + 1));
}

void HintWidget::Draw()
{
    const float a = Engine::EaseInOut(Fade);
    if (a == 0.0f)
        return;
    const Engine::ColorScope fadeIn(a);
    {
        const Engine::UntexturedScope untextured;
        const Engine::ColorScope shade(Engine::Color(0, 0, 0, 191));
        // Drawing is relative to the panel, so the negated position puts the shade's corner at the
        // screen's origin.
        Engine::DrawQuad(Engine::Rect(-Position.x, -Position.y, 800, 600));
    }

    if (FrameTexture != nullptr)
    {
        {
            const Engine::ColorScope shadow(Engine::Color(95, 95, 95, 63));
            DrawBox(2.0f, -2.0f);
        }
        const Engine::ColorScope frame(Engine::Color(95, 95, 95));
        DrawBox(0.0f, 0.0f);
    }

    {
        const Engine::ColorScope shadow(Engine::Color(27, 27, 27));
        DrawLines(0.5f, -0.5f);
    }
    const Engine::ColorScope text(Engine::Color(215, 215, 215));
    DrawLines(0.0f, 0.0f);
}

} // namespace Game
