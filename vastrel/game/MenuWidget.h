#pragma once

#include "frame/Color.h"
#include "frame/String.h"
#include "widgets/Widget.h"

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

    static constexpr int PaletteSize = 7;
    static const Engine::Color Palette[PaletteSize];
    // The web address of the game shown at the bottom right.
    static const Engine::WideString Caption;

    const Engine::Color& GetCaptionColor() const { return CaptionColor; }
    int GetColorIndex() const { return ColorIndex; }

private:
    float Blend = 0.0f;
    int ColorIndex = 0;
    Engine::Color FromColor;
    Engine::Color ToColor;
    Engine::Color CaptionColor;
};

} // namespace Game
