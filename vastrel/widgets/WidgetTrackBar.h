#pragma once

#include "Widget.h"

namespace Engine
{

class Texture;

// The horizontal slider: a track, a fill from the left up to the value with an overlay, and a
// thumb whose normal, hover and pressed images cross-fade. The value (0 to 1, 0.75 at first)
// changes only by dragging a press that started on the thumb.
class WidgetTrackBar : public Widget
{
public:
    explicit WidgetTrackBar(const std::string& name) : Widget(name) {}

    void Draw() override;
    void Update(float time) override;
    void OnMouseLeave() override { Hover = false; }
    void OnMouseDown(const Point& point, int button) override;
    void OnMouseUp(const Point& point) override;
    void OnMouseMove(const Point& point) override;
    bool CanFocus() override { return true; }
    bool HitTestDown(const Point& point, int button) override;
    bool HitTestMove(const Point& point) override;
    void Load(const TiXmlElement* element) override;

    enum ThumbState
    {
        StateReleased = 0,
        StateHeld = 1,
        StateSwitching = 2,
    };

    float GetValue() const { return Value; }
    float GetGlow() const { return Glow; }
    int GetState() const { return State; }
    bool IsDragging() const { return Dragging; }
    const Point& GetThumbPosition() const { return ThumbPosition; }
    // The width of the fill drawn for the current value.
    float FillWidth() const;

private:
    bool Hover = false;
    bool Pressed = false;
    bool Dragging = false;
    int State = StateReleased;
    int TargetState = StateReleased;
    float Transition = 0.0f;
    float Speed = 4.0f;
    float Glow = 0.0f;
    float Value = 0.75f;
    int Margin = 0;
    Texture* FillBaseTexture = nullptr;
    Texture* FillTopTexture = nullptr;
    Texture* FillTexture = nullptr;
    Point ThumbPosition;
    Texture* ThumbPressedTexture = nullptr;
    Texture* ThumbNormalTexture = nullptr;
    Texture* ThumbHoverTexture = nullptr;
};

} // namespace Engine
