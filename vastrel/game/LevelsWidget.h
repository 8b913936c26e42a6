#pragma once

#include "frame/Rect.h"
#include "frame/String.h"
#include "widgets/Widget.h"

#include <vector>

namespace Engine
{
class Texture;
}

namespace Game
{

class GameWidget;

// The levels screen ("levels"): the ten levels as tiles in two rows of five, each with its number
// and name; a level won shows its best score and its fewest turns beside its par, and a mark where
// a win without hints matched par. The levels up to the furthest reached are open, the others
// locked. The keyboard's focus (shown lit) moves by one level with Left and Right and by a row
// with Up and Down; Enter and Space start the focused level, Escape goes back; a click starts the
// level under it and a hover moves the focus there. It raises "Start" (IntValue: the level's index)
// and "Back" to its event procedure in the update after the press; the game object acts on them.
class LevelsWidget : public Engine::Widget
{
public:
    static constexpr int Columns = 5;
    // The texts' margin inside a tile, on either side.
    static constexpr int TextInset = 14;

    explicit LevelsWidget(const std::string& name);

    void Draw() override;
    void Update(float time) override;
    void OnMouseDown(const Engine::Point& point, int button) override;
    void OnMouseMove(const Engine::Point& point) override;
    // "Open": reads the level names from the catalogue and puts the focus on the progress's level,
    // before the screen is shown. "Key" (IntValue: the key): the keys above.
    void HandleMessage(const Engine::WidgetMessage& message) override;

    int GetFocus() const { return Focus; }
    // The tile of a level in the screen's coordinates; the top row holds levels 1 to 5.
    static Engine::Rect TileRect(int index);
    // The level whose tile holds the point, or -1.
    static int TileAt(const Engine::Point& point);

private:
    // The game screen, whose records and par the tiles show; null without one.
    GameWidget* Game() const;
    bool IsOpen(int index) const;
    void DrawTile(int index, GameWidget* game);

    int Focus = 0;
    // A start or a return asked for by a press, raised in the next update.
    int PendingStart = -1;
    bool PendingBack = false;
    std::vector<Engine::WideString> Names;
    Engine::Texture* FrameTexture = nullptr;
    Engine::Texture* PlateTexture = nullptr;
};

} // namespace Game
