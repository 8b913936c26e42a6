/*
 * Shows a yes/no question over a darkened screen and turns clicks and keys into one answer. Input
 * only stores the answer in PendingAnswer; the next Update hides the panel and passes the answer
 * on. "Show" resets the focus and any stored answer, so each question starts afresh.
 */
#include "ConfirmWidget.h"

#include "PanelFrame.h"
#include "frame/Color.h"
#include "frame/ColorScope.h"
#include "frame/OpenGLClass.h"
#include "frame/TextsClass.h"
#include "frame/UntexturedScope.h"
#include "frame/VirtualKey.h"
#include "resources/Font.h"
#include "resources/ResourceManagerClass.h"

using Engine::WidgetMessage;

namespace Game
{

namespace
{

constexpr int AnswerWidth = 120;
constexpr int AnswerHeight = 44;

} // namespace

ConfirmWidget::ConfirmWidget(const std::string& name) : Widget(name)
{
    FrameTexture = Engine::GetTexture("field_hint");
}

Engine::Rect ConfirmWidget::AnswerRect(bool yes) const
{
    const int gap = 24;
    // Centres the two answers and the gap between them. In a panel 400 wide, left is (400 - 240 -
    // 24) / 2 = 68, which puts yes at 68 and no at 212.
    const int left = (Size.x - 2 * AnswerWidth - gap) / 2;
    return Engine::Rect(yes ? left : left + AnswerWidth + gap, 22, AnswerWidth, AnswerHeight);
}

bool ConfirmWidget::HitTestDown(const Engine::Point& point, int button)
{
    static_cast<void>(point);
    static_cast<void>(button);
    return Visible;
}

bool ConfirmWidget::HitTestMove(const Engine::Point& point)
{
    static_cast<void>(point);
    return Visible;
}

void ConfirmWidget::OnMouseMove(const Engine::Point& point)
{
    // A hover outside both answers leaves the focus where it was, so Enter still has an answer to
    // give.
    if (AnswerRect(true).Contains(point))
        YesFocused = true;
    else if (AnswerRect(false).Contains(point))
        YesFocused = false;
}

void ConfirmWidget::OnMouseDown(const Engine::Point& point, int button)
{
    if (button != 0)
        return;
    if (AnswerRect(true).Contains(point))
        Answer(true);
    else if (AnswerRect(false).Contains(point))
        Answer(false);
}

void ConfirmWidget::Answer(bool yes)
{
    PendingAnswer = yes ? 1 : 0;
}

void ConfirmWidget::HandleMessage(const WidgetMessage& message)
{
    namespace Key = Engine::VirtualKey;
    if (message.Name == "Show")
    {
        Question = message.StringValue;
        // Enter pressed straight after opening therefore declines.
        YesFocused = false;
        PendingAnswer = -1;
        Visible = true;
        return;
    }
    // Once an answer is waiting for Update, further keys are ignored and cannot change it.
    if (message.Name != "Key" || !Visible || PendingAnswer >= 0)
        return;
    const int key = message.IntValue;
    // With two answers, moving in either direction means going to the other one.
    if (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down || key == Key::Tab)
        YesFocused = !YesFocused;
    else if (key == Key::Return || key == Key::Space)
        Answer(YesFocused);
    else if (key == Key::Escape)
        Answer(false);
}

void ConfirmWidget::Update(float time)
{
    static_cast<void>(time);
    // Raised here, in the widget manager's update, as a button raises its press.
    if (PendingAnswer < 0)
        return;
    const bool yes = PendingAnswer == 1;
    // Cleared and hidden before Notify, so that a handler which sends "Show" again does not have
    // its new question closed here.
    PendingAnswer = -1;
    Visible = false;
    Notify(WidgetMessage("Answer", yes));
}

void ConfirmWidget::Draw()
{
    {
        const Engine::UntexturedScope untextured;
        const Engine::ColorScope shade(Engine::Color(0, 0, 0, 191));
        // Drawn in the panel's coordinates, so it starts at minus the panel's position to cover
        // the whole 800 by 600 screen.
        Engine::DrawQuad(Engine::Rect(-Position.x, -Position.y, 800, 600));
    }
    if (FrameTexture != nullptr)
    {
        const Engine::ColorScope frame(Engine::Color(95, 95, 95));
        DrawPanelFrame(*FrameTexture, 0.0f, 0.0f, static_cast<float>(Size.x), static_cast<float>(Size.y));
    }
    if (Engine::Font* font = Engine::GetFont("Calibri18"))
    {
        font->Bind();
        const Engine::ColorScope text(Engine::Color(215, 215, 215));
        // Looked up from its key at each draw, so the question follows the current language.
        const Engine::WideString question = Engine::Texts().Get(Question);
        font->Draw(question, (Size.x - font->Measure(question)) / 2, Size.y - 44);
    }
    for (const bool yes : {true, false})
    {
        // The same rectangle the clicks are tested against, so what is drawn and what reacts stay
        // together.
        const Engine::Rect area = AnswerRect(yes);
        const bool focused = yes == YesFocused;
        if (FrameTexture != nullptr)
        {
            const Engine::ColorScope tint(focused ? Engine::Color(150, 128, 60) : Engine::Color(70, 78, 96));
            DrawPanelFrame(*FrameTexture, static_cast<float>(area.x), static_cast<float>(area.y),
                           static_cast<float>(area.w), static_cast<float>(area.h));
        }
        if (Engine::Font* font = Engine::GetFont("Cambria30"))
        {
            font->Bind();
            const Engine::ColorScope text(focused ? Engine::Color(255, 255, 255)
                                                  : Engine::Color(200, 200, 200));
            const Engine::WideString label = Engine::Texts().Get(yes ? "confirm.yes" : "confirm.no");
            font->Draw(label, area.x + (area.w - font->Measure(label)) / 2, area.y + 10);
        }
    }
}

} // namespace Game
