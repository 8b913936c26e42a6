#pragma once

#include "frame/String.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class Texture;
}

namespace Game
{

enum class HintState : std::int32_t
{
    HintClosed = 0,
    HintShown = 1,
    HintOpening = 2,
    HintClosing = 3,
};

// The hint panel ("main::hint"): darkens the screen, fades in a framed box of text lines centred
// on it, takes every press while open, closes on a press, and then sends "StateNormal" to the game
// screen. The game screen fills it with "Show", "Clear" and "AddLine", and takes it away at once
// with "Close" (no fade, nothing sent) when the level it speaks of is over.
class HintWidget : public Engine::Widget
{
public:
    explicit HintWidget(const std::string& name);

    void Draw() override;
    void Update(float time) override;
    // Closes the panel once it has been fully open for more than a quarter second.
    void OnMouseDown(const Engine::Point& point, int button) override;
    // The open panel takes every press and every hover anywhere.
    bool HitTestDown(const Engine::Point& point, int button) override;
    bool HitTestMove(const Engine::Point& point) override;
    // "Show", "Hide", "Clear", "AddLine", and "Press": a key's press, which closes the panel as a
    // mouse press does (only once it has been open for a quarter of a second).
    void HandleMessage(const Engine::WidgetMessage& message) override;
    // "Visible": true unless the panel is closed (whatever the widget's own flag).
    Engine::WidgetMessage GetProperty(const Engine::WidgetMessage& message) override;

    HintState GetState() const { return PanelState; }
    float GetFade() const { return Fade; }
    const std::vector<Engine::WideString>& GetLines() const { return Lines; }

private:
    void DrawBox(float ox, float oy) const;
    void DrawLines(float ox, float oy) const;

    int WidestLine = 0;
    int LineStep = 15;
    float Fade = 0.0f;
    float ShownTime = 0.0f;
    std::string FontName = "Calibri18";
    HintState PanelState = HintState::HintClosed;
    std::vector<Engine::WideString> Lines;
    Engine::Texture* FrameTexture = nullptr;
};

} // namespace Game
