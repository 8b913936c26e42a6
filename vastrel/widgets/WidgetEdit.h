#pragma once

#include "Caret.h"
#include "Widget.h"
#include "frame/String.h"

#include <memory>

namespace Engine
{

class Font;

// A one-line text input in the font "Tahoma14" with a blinking caret ("edit_caret") while it has
// the keyboard focus. Typed characters the font can draw are inserted at the caret; the navigation
// keys move the caret and delete. Its text is read through the property "Text"; it raises no events.
class WidgetEdit : public Widget
{
public:
    explicit WidgetEdit(const std::string& name);
    ~WidgetEdit() override;

    void Draw() override;
    void Update(float time) override;
    void OnFocus() override;
    void OnFocusLost() override;
    void OnChar(int character) override;
    void OnKeyDown(int key) override;
    bool TakesKeys() override { return true; }
    void OnMouseLeave() override { Hover = false; }
    void OnMouseMove(const Point& point) override;
    bool CanFocus() override { return true; }
    // A press reaches the box only while it is hovered.
    bool HitTestDown(const Point& point, int button) override;
    WidgetMessage GetProperty(const WidgetMessage& message) override;
    void Load(const TiXmlElement* element) override;

    const WideString& GetText() const { return Text; }
    int GetCaretPos() const { return CaretPos; }
    int GetCaretX() const { return CaretX; }
    bool IsFocused() const { return Focused; }
    const Caret* GetCaret() const { return EditCaret.get(); }

private:
    // Moves the caret and measures the text before it (without kerning); restarts the blink.
    void SetCaret(int index);

    bool Hover = false;
    bool Focused = false;
    std::unique_ptr<Caret> EditCaret;
    int CaretX = 0;
    int CaretPos = 0;
    WideString Text;
    Font* TextFont = nullptr;
};

} // namespace Engine
