/*
 * Draws the level selection as a grid of tiles and turns mouse and key input into a "Start" or
 * "Back" notice. The input handlers only move Focus or set PendingStart and PendingBack; the next
 * Update raises the notice and clears both. Open levels, records, pars and progress come from the
 * game widget, which is looked up by name when needed, with a fallback where it is not found. The
 * "Open" message reads the names, puts the focus on the game's current level and drops pending
 * requests.
 */
#include "LevelsWidget.h"

#include "GameWidget.h"
#include "LevelLoader.h"
#include "PanelFrame.h"
#include "frame/ColorScope.h"
#include "frame/OpenGLClass.h"
#include "frame/TextsClass.h"
#include "frame/VirtualKey.h"
#include "resources/Font.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"
#include "widgets/WidgetManagerClass.h"

using Engine::Color;
using Engine::WideString;
using Engine::WidgetMessage;

namespace Game
{

namespace
{

constexpr int TileWidth = 140;
constexpr int TileHeight = 170;
constexpr int TileGap = 12;
// Centres the tiles and the gaps between them on a width of 800. With five columns that is 700 +
// 48 = 748, which leaves 26 on each side.
constexpr int Left = (800 - LevelsWidget::Columns * TileWidth - (LevelsWidget::Columns - 1) * TileGap) / 2;
// The lower edge of the first row, as y grows upwards; each further row lies 182 lower, so the
// second starts at 138.
constexpr int TopRowY = 320;
constexpr int TextX = LevelsWidget::TextInset;

const Color TileColor(80, 90, 110);
const Color FocusColor(150, 128, 60);
const Color LockedColor(45, 45, 52);
const Color TextColor(230, 230, 230);
const Color DimColor(130, 130, 130);
const Color MarkColor(255, 191, 31); // the yellow cell's colour

WideString Filled(const char* key, int value)
{
    return Engine::Texts().Fill(Engine::Texts().Get(key), {Engine::IntToWide(value)});
}

} // namespace

LevelsWidget::LevelsWidget(const std::string& name) : Widget(name)
{
    FrameTexture = Engine::GetTexture("field_hint");
    PlateTexture = Engine::GetTexture("field_plate");
}

// Drawing and hit testing both take their rectangles from here, so they cannot drift apart. With
// five columns, index 7 is column 2 of row 1, at x 330 and y 138.
Engine::Rect LevelsWidget::TileRect(int index)
{
    const int column = index % Columns;
    const int row = index / Columns;
    return Engine::Rect(Left + column * (TileWidth + TileGap), TopRowY - row * (TileHeight + TileGap),
                        TileWidth, TileHeight);
}

// A point in a gap or outside the grid gives -1, which both mouse handlers check.
int LevelsWidget::TileAt(const Engine::Point& point)
{
    for (int index = 0; index < LevelLoader::LevelCount; ++index)
    {
        if (TileRect(index).Contains(point))
            return index;
    }
    return -1;
}

GameWidget* LevelsWidget::Game() const
{
    // The cast gives null for a widget of another type as well as for a null result, so callers
    // have one case to test.
    return dynamic_cast<GameWidget*>(Engine::FindWidget("main::game"));
}

bool LevelsWidget::IsOpen(int index) const
{
    const GameWidget* game = Game();
    // Without the game's records only the first level counts as open.
    return game != nullptr ? game->GetRecords().IsOpen(index) : index == 0;
}

void LevelsWidget::Update(float time)
{
    static_cast<void>(time);
    // Raised here, in the widget manager's update, where the handlers may change the screens.
    if (PendingStart >= 0)
        Notify(WidgetMessage("Start", PendingStart));
    else if (PendingBack)
        Notify(WidgetMessage("Back"));
    // "Start" goes before "Back" when both are pending, and the other request is dropped, not kept
    // for the next update.
    PendingStart = -1;
    PendingBack = false;
}

void LevelsWidget::OnMouseMove(const Engine::Point& point)
{
    const int index = TileAt(point);
    // Off the tiles the focus stays where it was, so the keys go on from the last tile hovered. A
    // locked tile can take the focus too.
    if (index >= 0)
        Focus = index;
}

void LevelsWidget::OnMouseDown(const Engine::Point& point, int button)
{
    const int index = TileAt(point);
    // Only button 0 on an open tile counts; a press on a locked one changes nothing.
    if (button != 0 || index < 0 || !IsOpen(index))
        return;
    Focus = index;
    PendingStart = index;
}

void LevelsWidget::HandleMessage(const WidgetMessage& message)
{
    namespace Key = Engine::VirtualKey;
    if (message.Name == "Open")
    {
        Names = LevelLoader::ReadNames();
        GameWidget* game = Game();
        Focus = game != nullptr ? game->GetProgress().LevelIndex : 0;
        PendingStart = -1;
        PendingBack = false;
        return;
    }
    if (message.Name != "Key")
        return;
    const int key = message.IntValue;
    const int count = LevelLoader::LevelCount;
    // Adding count before the remainder keeps it from going negative: 0 with Left gives 9. Up and
    // Down share one step, which is right while the grid has exactly two full rows: with five
    // columns, 7 goes to 2 and 2 back to 7.
    if (key == Key::Left)
        Focus = (Focus + count - 1) % count;
    else if (key == Key::Right)
        Focus = (Focus + 1) % count;
    else if (key == Key::Up || key == Key::Down)
        Focus = (Focus + Columns) % count;
    else if ((key == Key::Return || key == Key::Space) && IsOpen(Focus))
        PendingStart = Focus;
    else if (key == Key::Escape)
        PendingBack = true;
}

void LevelsWidget::DrawTile(int index, GameWidget* game)
{
    const Engine::Rect tile = TileRect(index);
    const bool open = IsOpen(index);
    if (Engine::Texture* frame = Engine::GetTexture("field_hint"))
    {
        // Locked is tested before focus, so a locked tile keeps its dark fill even when focused.
        const Engine::ColorScope tint(!open ? LockedColor : index == Focus ? FocusColor : TileColor);
        DrawPanelFrame(*frame, static_cast<float>(tile.x), static_cast<float>(tile.y), TileWidth, TileHeight);
    }
    if (index == Focus && !open)
    {
        // The focus on a locked level shows as its rim alone.
        const Engine::ColorScope tint(FocusColor);
        const Engine::ColorScope fade(0.5f);
        if (Engine::Texture* frame = Engine::GetTexture("field_hint"))
            DrawPanelFrame(*frame, static_cast<float>(tile.x), static_cast<float>(tile.y), TileWidth,
                           TileHeight);
    }

    const PlayerRecords::Level* record = game != nullptr ? &game->GetRecords().Get(index) : nullptr;
    // True only with a non-null record, which is why the uses of record below need no check of
    // their own.
    const bool won = open && record != nullptr && record->Won;
    if (won && record->ParMatched && PlateTexture != nullptr)
    {
        PlateTexture->Bind();
        const Engine::ColorScope tint(MarkColor);
        // The mark is 28 wide and starts 42 from the right and upper edges, which leaves a margin
        // of 14 on both sides.
        Engine::DrawQuad(tile.x + TileWidth - 42, tile.y + TileHeight - 42, 28, 28, PlateTexture->Coords);
    }

    // Declared outside any inner block so that it covers all the text of the tile down to the end
    // of the method.
    const Engine::ColorScope text(open ? TextColor : DimColor);
    if (Engine::Font* font = Engine::GetFont("Cambria45"))
    {
        font->Bind();
        font->Draw(Engine::IntToWide(index + 1), tile.x + TextX, tile.y + 118);
    }
    Engine::Font* font = Engine::GetFont("Calibri18");
    if (font == nullptr)
        return;
    font->Bind();
    // Index 2 gives the key "level.03". Names is filled by "Open", and the size check covers
    // drawing before that.
    const std::string key = std::string("level.") + LevelLoader::Identifier(index);
    const WideString name = index < static_cast<int>(Names.size()) ? Names[index] : WideString();
    font->Draw(Engine::Texts().Translate(key, name), tile.x + TextX, tile.y + 94);
    // A locked tile ends here with its number, name and notice, and shows neither par nor results.
    if (!open)
    {
        font->Draw(Engine::Texts().Get("levels.locked"), tile.x + TextX, tile.y + 58);
        return;
    }
    const int par = game != nullptr ? game->GetPar(index) : 0;
    if (won)
    {
        font->Draw(Filled("levels.score", record->BestScore), tile.x + TextX, tile.y + 70);
        font->Draw(Filled("levels.turns", record->FewestTurns), tile.x + TextX, tile.y + 50);
    }
    // Does not depend on a win, so an open level shows its par before it is beaten; 0 means
    // unknown and is left out. Each text has a fixed height, so a missing one leaves a gap and the
    // others do not move.
    if (par > 0)
        font->Draw(Filled("levels.par", par), tile.x + TextX, tile.y + 30);
    if (won && record->FewestHints > 0)
        font->Draw(Filled("levels.hints", record->FewestHints), tile.x + TextX, tile.y + 10);
}

void LevelsWidget::Draw()
{
    GameWidget* game = Game();
    for (int index = 0; index < LevelLoader::LevelCount; ++index)
        DrawTile(index, game);
    if (Engine::Font* font = Engine::GetFont("Cambria30"))
    {
        font->Bind();
        const WideString title = Engine::Texts().Get("levels.title");
        // Centred by its measured width, so a translated title of another length stays in the
        // middle: a width of 300 starts at x 250.
        font->Draw(title, (800 - font->Measure(title)) / 2, 530);
    }
    if (Engine::Font* font = Engine::GetFont("Calibri18"))
    {
        font->Bind();
        const Engine::ColorScope tint(Engine::Color(143, 143, 143));
        const WideString help = Engine::Texts().Get("levels.keys");
        font->Draw(help, (800 - font->Measure(help)) / 2, 62);
    }
}

} // namespace Game
