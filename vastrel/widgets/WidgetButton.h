#pragma once

#include "Widget.h"

namespace Engine
{

class Texture;

// A push button drawn from textures: one image per visual state over an optional base image.
// Only the opaque part of the normal image reacts to the mouse. A completed click (press and
// release over the button, seen by Update) raises "Pressed".
//
// Operations for the keyboard and the game: "Press" raises "Pressed" at the next Update, as a
// click would; "Focus" (BoolValue) shows the hover look while the keyboard's focus is on the
// button; "Enable" (BoolValue) greys the button out and keeps it from raising "Pressed" while
// false (it still takes the presses over it, so that they do not fall through to what lies below).
class WidgetButton : public Widget
{
public:
    enum ButtonState
    {
        StateNormal = 0,
        StateHover = 1,
        StatePressed = 2,
    };

    explicit WidgetButton(const std::string& name) : Widget(name) {}

    void Draw() override;
    // Advances the visual state and raises "Pressed"; input callbacks only set flags.
    void Update(float time) override;
    void OnMouseLeave() override { Hover = false; }
    void OnMouseDown(const Point& point, int button) override;
    void OnMouseUp(const Point& point) override;
    void OnMouseMove(const Point& point) override;
    bool CanFocus() override { return true; }
    // A press reaches the button only while it is hovered.
    bool HitTestDown(const Point& point, int button) override;
    bool HitTestMove(const Point& point) override;
    void Load(const TiXmlElement* element) override;
    // "Press" presses the button as a click would, "Focus" and "Enable" (BoolValue) show the
    // keyboard's focus and grey it out; "Language" (StringValue LANG): the button takes its textures of that
    // language, "LANG/NAME_normal" and so on for the widget file's NAME, or its own ones for an empty LANG.
    // A language whose three pictures are not all loaded (its catalogue or files missing) gives the
    // button its own ones, with an error line: it never loses its pictures, its size or its clicks.
    void HandleMessage(const WidgetMessage& message) override;

    int GetState() const { return State; }
    bool IsEnabled() const { return Enabled; }
    bool HasKeyFocus() const { return KeyFocus; }
    bool IsHover() const { return Hover; }
    bool IsPressed() const { return Pressed; }

private:
    bool Hover = false;
    bool Pressed = false;
    int State = StateNormal;
    bool Enabled = true;
    bool KeyFocus = false;
    bool PressRequested = false;
    Texture* BaseTexture = nullptr;
    Texture* HoverTexture = nullptr;
    Texture* NormalTexture = nullptr;
    Texture* PressedTexture = nullptr;
    std::string TexturesName;

    void TakeTextures(const std::string& prefix);
    void TakeLanguageTextures(const std::string& language);
};

} // namespace Engine
