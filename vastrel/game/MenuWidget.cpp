/*
 * Fades a caption colour in Update, paints the screen with it in Draw and moves a keyboard focus
 * among the child widgets in HandleMessage. Draw leaves the fade alone, so the colour moves only
 * with Update. For a key, the list of focusable children is built afresh and the old focus looked
 * up in it; the outcome reaches the children as Focus and Press messages.
 */
#include "MenuWidget.h"

#include "frame/ColorScope.h"
#include "frame/Math.h"
#include "frame/OpenGLClass.h"
#include "frame/TextsClass.h"
#include "frame/VirtualKey.h"
#include "resources/Font.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"
#include "widgets/WidgetManagerClass.h"

#include <algorithm>

namespace Game
{

// Colours repeat (entries 1 and 5 are equal), so a colour alone does not tell the place in the
// cycle; ColorIndex does.
const Engine::Color MenuWidget::Palette[PaletteSize] = {
    Engine::Color(255, 255, 255), Engine::Color(255, 255, 0), Engine::Color(255, 0, 255),
    Engine::Color(0, 255, 255),   Engine::Color(255, 0, 255), Engine::Color(255, 255, 0),
    Engine::Color(0, 255, 255),
};

// A made-up address under the domain reserved for examples, never a real site.
const Engine::WideString MenuWidget::Caption = u"vastrel.example";

Engine::WideString MenuWidget::KeyHelp()
{
    return Engine::Texts().Get("menu.keys");
}

MenuWidget::MenuWidget(const std::string& name) : Widget(name)
{
    int i = Engine::RandomInt(6);
    FromColor = Palette[i];
    // ColorIndex names the colour being approached, not the one left behind: a draw of 2 fades
    // from entry 2 to entry 3 and stores 3.
    i = (i + 1) % PaletteSize;
    ToColor = Palette[i];
    ColorIndex = i;
}

void MenuWidget::Update(float time)
{
    Blend += time / 5.0f;
    if (Blend > 1.0f)
    {
        // The excess carries into the next step: 0.98 plus 0.2 / 5 gives 1.02, and the new step
        // starts at 0.02. The old target becomes the new start, which keeps the colour from
        // jumping.
        Blend -= 1.0f;
        ColorIndex = (ColorIndex + 1) % PaletteSize;
        FromColor = ToColor;
        ToColor = Palette[ColorIndex];
    }
    const auto mix = [this](int from, int to) { return Engine::Round(from * (1.0f - Blend) + to * Blend); };
    CaptionColor = Engine::Color(mix(FromColor.r, ToColor.r), mix(FromColor.g, ToColor.g),
                                 mix(FromColor.b, ToColor.b), 255);
}

std::vector<Engine::Widget*> MenuWidget::FocusRing() const
{
    std::vector<Engine::Widget*> ring;
    for (Engine::Widget* child : ChildsList)
    {
        if (child->IsVisible() && child->CanFocus())
            ring.push_back(child);
    }
    return ring;
}

void MenuWidget::MoveFocus(Engine::Widget* target)
{
    // The old holder is told first, so a move to the same widget, as in a ring of one, ends with
    // it lit.
    if (KeyFocus != nullptr)
        KeyFocus->HandleMessage(Engine::WidgetMessage("Focus", false));
    KeyFocus = target;
    if (KeyFocus != nullptr)
        KeyFocus->HandleMessage(Engine::WidgetMessage("Focus", true));
}

void MenuWidget::HandleMessage(const Engine::WidgetMessage& message)
{
    namespace Key = Engine::VirtualKey;
    if (message.Name != "Key")
        return;
    // An open question takes the keys.
    if (Engine::Widget* confirm = FindChild("confirm"); confirm != nullptr && confirm->IsVisible())
    {
        confirm->HandleMessage(message);
        return;
    }
    const std::vector<Engine::Widget*> ring = FocusRing();
    if (ring.empty())
        return;
    const int key = message.IntValue;
    const int count = static_cast<int>(ring.size());
    // A focus that has since been hidden is not in the ring and counts as none.
    const auto at = std::find(ring.begin(), ring.end(), KeyFocus);
    const int index = at == ring.end() ? -1 : static_cast<int>(at - ring.begin());
    const bool back = key == Key::Up || (key == Key::Tab && message.BoolValue);
    const bool on = key == Key::Down || (key == Key::Tab && !message.BoolValue);
    // Adding count keeps the remainder from going negative: with four buttons, back from 0 gives 3
    // % 4 = 3. Without a focus, back takes the last button and on takes (-1 + 1) % 4 = 0, the
    // first.
    if (back)
        MoveFocus(ring[index < 0 ? count - 1 : (index + count - 1) % count]);
    else if (on)
        MoveFocus(ring[(index + 1) % count]);
    else if (key == Key::Return || key == Key::Space)
    {
        if (index < 0)
            MoveFocus(ring.front());
        KeyFocus->HandleMessage(Engine::WidgetMessage("Press"));
    }
}

void MenuWidget::Draw()
{
    if (Engine::Font* title = Engine::GetFont("Cambria128"))
    {
        title->Bind();
        {
            // Drawn back to front, offset by (2, -2), then (1, -1), then nothing, so each later
            // copy covers the one before.
            const Engine::ColorScope outer(Engine::Color(95, 95, 95));
            {
                const Engine::ColorScope inner(Engine::Color(127, 127, 127));
                title->Draw(u"Vastrel", 192, 348);
            }
            title->Draw(u"Vastrel", 191, 349);
        }
        title->Draw(u"Vastrel", 190, 350);
    }

    if (Engine::Texture* plate = Engine::GetTexture("field_plate"))
    {
        plate->Bind();
        const Engine::ColorScope tint(Engine::Color(191, 191, 191));
        const int corners[][2] = {{1, 1}, {41, 1}, {1, 41}, {81, 1}, {1, 559}, {1, 519}, {759, 559}};
        for (const auto& corner : corners)
            Engine::DrawQuad(corner[0], corner[1], 40, 40, plate->Coords);
    }

    if (Engine::Font* font = Engine::GetFont("Calibri18"))
    {
        if (Engine::Widget* game = Engine::FindWidget("main::game"))
        {
            const int level = game->GetProperty(Engine::WidgetMessage("Level")).IntValue;
            font->Bind();
            const Engine::ColorScope tint(Engine::Color(191, 191, 191));
            font->Draw(
                Engine::Texts().Fill(Engine::Texts().Get("menu.level"), {Engine::IntToWide(level + 1)}), 365,
                310);
        }
        // Bound again because the bind above is skipped when there is no "main::game" widget.
        font->Bind();
        const Engine::ColorScope tint(Engine::Color(143, 143, 143));
        const Engine::WideString help = KeyHelp();
        font->Draw(help, (800 - font->Measure(help)) / 2, KeyHelpY);
    }

    if (Engine::Font* font = Engine::GetFont("Cambria30"))
    {
        // The address is longer than the corner the caption was laid out for: it keeps its
        // baseline and moves left just enough to end 10 units before the right edge.
        const int x = std::min(710, 790 - font->Measure(Caption));
        font->Bind();
        const Engine::ColorScope tint(CaptionColor);
        {
            const Engine::ColorScope shadow(Engine::Color(127, 127, 127));
            font->Draw(Caption, x + 1, 11);
        }
        font->Draw(Caption, x, 12);
    }
}

} // namespace Game
