#pragma once

#include "frame/Rect.h"
#include "widgets/Widget.h"

#include <string>

namespace Engine
{
class Texture;
}

namespace Game
{

// A small question panel over a screen, with the answers «Да» and «Нет»: "Show" opens it with the
// question of the texts' key in StringValue and the focus on «Нет». While open it takes every press
// and hover anywhere; a click on an answer, or Enter and Space on the focused one, closes it in the
// next update and raises "Answer" (BoolValue: yes) to its event procedure; Escape answers no; Left, Right,
// Up, Down and Tab move the focus between the two answers.
class ConfirmWidget : public Engine::Widget
{
public:
    explicit ConfirmWidget(const std::string& name);

    void Draw() override;
    void Update(float time) override;
    void OnMouseDown(const Engine::Point& point, int button) override;
    void OnMouseMove(const Engine::Point& point) override;
    bool HitTestDown(const Engine::Point& point, int button) override;
    bool HitTestMove(const Engine::Point& point) override;
    // "Show" (StringValue: the question's key), "Key" (IntValue: the key).
    void HandleMessage(const Engine::WidgetMessage& message) override;

    bool IsYesFocused() const { return YesFocused; }
    // An answer's area in the panel's own coordinates.
    Engine::Rect AnswerRect(bool yes) const;

private:
    void Answer(bool yes);

    std::string Question;
    bool YesFocused = false;
    // The answer given (1 yes, 0 no), raised and the panel closed in the next update; -1 none.
    int PendingAnswer = -1;
    Engine::Texture* FrameTexture = nullptr;
};

} // namespace Game
