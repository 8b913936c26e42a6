#pragma once

#include "frame/Color.h"
#include "frame/String.h"
#include "widgets/Widget.h"

#include <vector>

namespace Game
{

// The title screen: the title, the level the player is on, a few decorative plates and the game's
// web address in a colour that moves through a small palette, five seconds per step.
class MenuWidget : public Engine::Widget
{
public:
    // The caption starts at a random place of the palette.
    explicit MenuWidget(const std::string& name);

    void Draw() override;
    void Update(float time) override;
    // "Key" (IntValue: the key, BoolValue: Shift held): Up, Shift+Tab and Down, Tab move the
    // keyboard's focus through the menu's buttons, top to bottom and round; Enter and Space press
    // the focused one (the first when none has the focus yet). The focus shows as the hover look
    // and is not shown before the first of these keys. While the question panel "confirm" is
    // open, it takes the keys instead.
    void HandleMessage(const Engine::WidgetMessage& message) override;

    static constexpr int PaletteSize = 7;
    static const Engine::Color Palette[PaletteSize];
    // The web address of the game shown at the bottom right.
    static const Engine::WideString Caption;
    // The line of key help under the buttons, in "Calibri18", in the language spoken.
    static Engine::WideString KeyHelp();
    static constexpr int KeyHelpY = 60;

    const Engine::Color& GetCaptionColor() const { return CaptionColor; }
    // The button with the keyboard's focus; null before the first key.
    Engine::Widget* GetKeyFocus() const { return KeyFocus; }
    int GetColorIndex() const { return ColorIndex; }

private:
    float Blend = 0.0f;
    int ColorIndex = 0;
    Engine::Color FromColor;
    Engine::Color ToColor;
    Engine::Color CaptionColor;
    Engine::Widget* KeyFocus = nullptr;

    // The buttons the focus moves through: the visible ones that can take the focus, in the widget
    // file's order (the commands top to bottom, then the language control).
    std::vector<Engine::Widget*> FocusRing() const;
    void MoveFocus(Engine::Widget* target);
};

} // namespace Game
