#pragma once

#include "Widget.h"
#include "frame/String.h"

namespace Engine
{

class Font;
class Texture;

// A two-state toggle with a text label, drawn from textures: a box image per visual state and a
// mark over it while checked. A completed click toggles it and raises "Checked" with the new
// value; the operation and the property "Checked" set and read it without an event.
class WidgetCheckBox : public Widget
{
public:
    explicit WidgetCheckBox(const std::string& name) : Widget(name) {}

    void Draw() override;
    void Update(float time) override;
    void OnMouseLeave() override { Hover = false; }
    void OnMouseDown(const Point& point, int button) override;
    void OnMouseUp(const Point& point) override;
    void OnMouseMove(const Point& point) override;
    bool CanFocus() override { return true; }
    void HandleMessage(const WidgetMessage& message) override;
    WidgetMessage GetProperty(const WidgetMessage& message) override;
    void Load(const TiXmlElement* element) override;

    bool IsChecked() const { return Checked; }
    int GetState() const { return State; }

private:
    bool Checked = false;
    bool Hover = false;
    bool Pressed = false;
    int State = 0; // 0 normal, 1 hover, 2 pressed
    WideString Text;
    Point TextPosition;
    Font* TextFont = nullptr;
    Texture* NormalTexture = nullptr;
    Texture* PressedTexture = nullptr;
    Texture* HoverTexture = nullptr;
    Texture* MarkTexture = nullptr;
};

} // namespace Engine
