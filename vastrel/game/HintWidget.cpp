#include "HintWidget.h"

#include "frame/Color.h"
#include "frame/Math.h"
#include "frame/OpenGLClass.h"
#include "resources/Font.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"
#include "widgets/WidgetManagerClass.h"

#include <GL/gl.h>
#include <algorithm>

using Engine::WidgetMessage;

namespace Game
{

HintWidget::HintWidget(const std::string& name) : Widget(name)
{
    frameTexture = Engine::GetTexture("field_hint");
}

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
    if (message.Name == "Show")
    {
        Visible = true;
        hintState = HintState::HintOpening;
        shownTime = 0.0f;
        fade = 0.0f;
    }
    else if (message.Name == "Hide")
    {
        fade = 1.0f;
        shownTime = 0.0f;
        hintState = HintState::HintClosing;
    }
    else if (message.Name == "Close")
    {
        Visible = false;
        fade = 0.0f;
        shownTime = 0.0f;
        hintState = HintState::HintClosed;
    }
    else if (message.Name == "Clear")
    {
        widestLine = 0;
        lines.clear();
    }
    else if (message.Name == "AddLine")
    {
        lines.push_back(message.TextValue);
        if (Engine::Font* font = Engine::GetFont(fontName))
            widestLine = std::max(widestLine, font->Measure(message.TextValue));
        SetSize(widestLine + 40, static_cast<int>(lines.size()) * lineStep + 40);
    }
}

WidgetMessage HintWidget::GetProperty(const WidgetMessage& message)
{
    if (message.Name == "Visible")
        return WidgetMessage("Visible", hintState != HintState::HintClosed);
    return WidgetMessage();
}

void HintWidget::Update(float time)
{
    switch (hintState)
    {
    case HintState::HintOpening:
        fade += 2.5f * time;
        if (fade >= 1.0f)
        {
            fade = 1.0f;
            hintState = HintState::HintShown;
        }
        break;
    case HintState::HintShown:
        fade = 1.0f;
        shownTime += time;
        break;
    case HintState::HintClosing:
        fade -= 2.5f * time;
        if (fade <= 0.0f)
        {
            fade = 0.0f;
            hintState = HintState::HintClosed;
        }
        break;
    case HintState::HintClosed:
        // Without the game screen nothing is told; the panel still hides itself.
        if (Engine::Widget* game = Engine::FindWidget("main::game"))
            game->HandleMessage(WidgetMessage("StateNormal"));
        Visible = false;
        fade = 0.0f;
        break;
    }
}

void HintWidget::OnMouseDown(const Engine::Point& point, int button)
{
    static_cast<void>(point);
    static_cast<void>(button);
    if (hintState == HintState::HintShown && shownTime > 0.25f)
        HandleMessage(WidgetMessage("Hide"));
}

void HintWidget::DrawBox(float ox, float oy) const
{
    const float w = static_cast<float>(Size.x);
    const float h = static_cast<float>(Size.y);
    const float tw = static_cast<float>(frameTexture->GetTexWidth());
    const float th = static_cast<float>(frameTexture->GetTexHeight());
    struct Part
    {
        float x, y, w, h;
        float u0, u1, v0, v1; // texture pixels
    };
    const Part parts[] = {
        {0, 0, 16, 16, 0, 16, 0, 16},
        {w - 16, 0, 16, 16, 48, 64, 0, 16},
        {0, h - 16, 16, 16, 0, 16, 48, 64},
        {w - 16, h - 16, 16, 16, 48, 64, 48, 64},
        {0, 16, 16, h - 32, 0, 16, 16, 48},
        {w - 16, 16, 16, h - 32, 48, 64, 16, 48},
        {16, h - 16, w - 32, 16, 16, 48, 48, 64},
        {16, 0, w - 32, 16, 16, 48, 0, 16},
        {16, 16, w - 32, h - 32, 16, 48, 16, 48},
    };
    frameTexture->Bind();
    for (const Part& part : parts)
    {
        Engine::DrawQuad(ox + part.x, oy + part.y, part.w, part.h, part.u0 / tw, part.u1 / tw, part.v0 / th,
                         part.v1 / th);
    }
}

void HintWidget::DrawLines(float ox, float oy) const
{
    Engine::Font* font = Engine::GetFont(fontName);
    if (font == nullptr)
        return;
    font->Bind();
    const float h = static_cast<float>(Size.y);
    for (std::size_t i = 0; i < lines.size(); ++i)
        font->Draw(lines[i], ox + 20.0f, oy + h - 20.0f - static_cast<float>(lineStep) * (i + 1));
}

void HintWidget::Draw()
{
    const float a = Engine::EaseInOut(fade);
    if (a == 0.0f)
        return;
    Engine::PushAlpha(a);

    glDisable(GL_TEXTURE_2D);
    Engine::PushColor(Engine::Color(0, 0, 0, 191));
    Engine::DrawQuad(Engine::Rect(-Position.x, -Position.y, 800, 600));
    Engine::PopColor();
    glEnable(GL_TEXTURE_2D);

    if (frameTexture != nullptr)
    {
        Engine::PushColor(Engine::Color(95, 95, 95, 63));
        DrawBox(2.0f, -2.0f);
        Engine::PopColor();
        Engine::PushColor(Engine::Color(95, 95, 95));
        DrawBox(0.0f, 0.0f);
        Engine::PopColor();
    }

    Engine::PushColor(Engine::Color(27, 27, 27));
    DrawLines(0.5f, -0.5f);
    Engine::PopColor();
    Engine::PushColor(Engine::Color(215, 215, 215));
    DrawLines(0.0f, 0.0f);
    Engine::PopColor();

    Engine::PopColor();
}

} // namespace Game
