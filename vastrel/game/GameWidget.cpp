/*
 * Runs the game screen: it takes turns, undo, redo, hints and restarts, advances and draws the
 * board, and keeps the player's progress and records. Requests that come while the board is still
 * moving may wait in PendingTurn, PendingStepsBack and PendingHint, and Update carries them out
 * around Board::Advance once the board is at rest. A text panel puts the board in StateHint, which
 * halts it until "StateNormal" arrives. PlayingIndex is the level on the board and
 * Progress.LevelIndex the one a start from the menu plays; the two differ when another level is
 * chosen. LoadLevel drops whatever belonged to the previous board.
 */
#include "GameWidget.h"

#include "HintTexts.h"
#include "LevelLoader.h"
#include "frame/Color.h"
#include "frame/ColorScope.h"
#include "frame/Log.h"
#include "frame/Math.h"
#include "frame/OpenGLClass.h"
#include "frame/TextsClass.h"
#include "frame/TransformScope.h"
#include "resources/Font.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"
#include "widgets/WidgetManagerClass.h"

#include <algorithm>

using Engine::Color;
using Engine::WideString;
using Engine::WidgetMessage;

namespace Game
{

namespace
{

const Color OpenColor(191, 191, 191);
const Color WallColor(0, 127, 255);
const Color TargetColor(255, 191, 31);
const Color StoneColor(255, 0, 127);
const Color PlateColor(95, 95, 95);
const Color ShadowColor(95, 95, 95);
const Color LabelColor(143, 143, 143);
const Color ScoreColor(255, 255, 255);
const Color NegativeScoreColor(191, 191, 191);
const Color StatusColor(255, 255, 255);
const Color DoneStatusColor(255, 223, 0);
const Color StatusShadowColor(127, 127, 127);

const Color& BlockColor(const Block& block)
{
    return block.Kind == BlockKind::Stone ? StoneColor : PlateColor;
}

// Null for a hole, which Draw skips, so the background shows through there.
const Color* CellColor(CellKind kind)
{
    switch (kind)
    {
    case CellKind::Open:
        return &OpenColor;
    case CellKind::Wall:
        return &WallColor;
    case CellKind::Target:
        return &TargetColor;
    case CellKind::Hole:
        break;
    }
    return nullptr;
}

// Draws a text with a shadow of the given colour a little below and to the right of it.
void DrawShadowed(Engine::Font& font, const WideString& text, float x, float y, const Color& shadow)
{
    {
        // The inner scope ends the shadow's tint before the text itself is drawn in the caller's
        // colour.
        const Engine::ColorScope tint(shadow);
        font.Draw(text, x + 0.75f, y - 0.75f);
    }
    font.Draw(text, x, y);
}

// The level whose plates the plates hint praises.
const WideString PlatesLevelName = u"Осьминог";

} // namespace

// Members are initialised in the order the class declares them, so Progress must be declared
// before PlayingIndex, which reads it. No level is loaded here; that waits for a message such as
// "Replay" or "Play".
GameWidget::GameWidget(const std::string& name, const std::string& progressPath,
                       const std::string& progressSeed)
    : Widget(name), Progress(progressPath, progressSeed), Records(PlayerRecords::PathBeside(progressPath)),
      Par(LevelLoader::ReadPar()), PlayingIndex(Progress.LevelIndex)
{
    Records.Reach(Progress.LevelIndex);
    PlateTexture = Engine::GetTexture("field_plate");
    GlowTexture = Engine::GetTexture("field_glow");
}

GameWidget::~GameWidget() = default;

int GameWidget::GetPar(int index) const
{
    // An index outside the par table gives 0 instead of reading past its end.
    return index >= 0 && index < static_cast<int>(Par.size()) ? Par[static_cast<std::size_t>(index)] : 0;
}

// PlayingIndex must already name the new level when this is called, because the hint count is kept
// or dropped by comparing it with HintsLevel.
bool GameWidget::LoadLevel(const std::string& identifier)
{
    // Set even if the load fails: LevelFound is what tells whether the catalogue had the level.
    LevelLoaded = true;
    WinKept = false;
    History.Clear();
    PendingStepsBack = 0;
    PendingTurn = 0;
    Search.Cancel();
    PendingHint = false;
    LightArrow(std::string());
    // Restarting the same level keeps the count, so two hints taken before a restart still show in
    // the record of the win. Another level starts from 0.
    if (HintsLevel != PlayingIndex)
        HintsUsed = 0;
    HintsLevel = PlayingIndex;
    LevelFound = LevelLoader::LoadLevel(GameBoard, identifier, LevelName);
    return LevelFound;
}

// Replaces a finished board: after a win by the next level, after a loss by the same one. Returns
// false and touches nothing while the result is open.
bool GameWidget::ApplyResult()
{
    const bool won = GameBoard.IsWon();
    if (!LevelLoaded || (!won && !GameBoard.IsLost()))
        return false;
    // The panel may still be open over the old board, for instance when the player leaves the
    // screen, and its text would not fit the new one.
    if (Engine::Widget* hint = Engine::FindWidget("main::hint"))
        hint->HandleMessage(WidgetMessage("Close"));
    if (won)
    {
        // Must come before PlayingIndex moves on and the board is reloaded, as the record is made
        // from both. It does nothing if Update has already kept this win.
        KeepDecidedWin();
        PlayingIndex = LevelLoader::NextIndex(PlayingIndex);
    }
    LoadLevel(LevelLoader::Identifier(PlayingIndex));
    return true;
}

// Saves a win as soon as it is decided, without waiting for the panel, so leaving the screen early
// does not lose it. WinKept limits this to once per loaded level, however often it is called.
void GameWidget::KeepDecidedWin()
{
    if (!LevelLoaded || WinKept || !GameBoard.IsWinDecided())
        return;
    WinKept = true;
    // A level the catalogue lacks counts as won, but earns no record.
    if (LevelFound)
        Records.RecordWin(PlayingIndex, Engine::Round(GameBoard.GetScore()), GameBoard.GetMoves(), HintsUsed,
                          GetPar(PlayingIndex));
    // Needed besides the reset in LoadLevel, which keeps the count when the level just won is
    // played again.
    HintsUsed = 0;
    // Winning any other level leaves the progress alone: with the progress at 7, a win on 3 does
    // not move it.
    if (PlayingIndex == Progress.LevelIndex)
        Progress.LevelIndex = LevelLoader::NextIndex(PlayingIndex);
    Records.Save();
    Progress.Save();
}

WideString GameWidget::StatusLine(int stonesLeft)
{
    if (stonesLeft == 0)
        return Engine::Texts().Get("screen.done");
    return Engine::Texts().Plural("screen.stones", stonesLeft);
}

WideString GameWidget::GetShownLevelName() const
{
    return Engine::Texts().Translate(std::string("level.") + LevelLoader::Identifier(PlayingIndex),
                                     LevelName);
}

// Returns false only when there is no panel; the board then keeps its state, and callers leave
// their flags as they are so the hint can still come later.
bool GameWidget::ShowHint(const std::vector<WideString>& lines)
{
    Engine::Widget* hint = Engine::FindWidget("main::hint");
    if (hint == nullptr)
        return false;
    hint->HandleMessage(WidgetMessage("Show"));
    hint->HandleMessage(WidgetMessage("Clear"));
    for (const WideString& line : lines)
        hint->HandleMessage(WidgetMessage("AddLine", line));
    // Placed after the lines are added, so the width and height read here are those of the filled
    // panel. A panel 400 wide starts at x = 200.
    hint->SetPosition((800 - hint->GetWidth()) / 2, (600 - hint->GetHeight()) / 2);
    GameBoard.SetState(GameState::StateHint);
    // A turn asked for before the panel opened should not start by surprise when it closes.
    PendingTurn = 0;
    return true;
}

// The flag is a member of Progress passed by reference; saving at once keeps the hint from coming
// back after a restart of the program.
void GameWidget::HintSeen(bool& flag)
{
    flag = false;
    Progress.Save();
}

// Shows at most one hint per call, the first whose condition holds, and clears its flag only if
// the panel really opened. The hole hint waits until the oldest lost stone has shrunk below 0.85,
// and the score hint until the shown score is below -5. The plates hint compares the level's
// untranslated name, so it works in every language.
void GameWidget::ShowTutorialHint(bool done)
{
    if (Progress.FirstRun)
    {
        if (ShowHint(HintTexts::WelcomeLines()))
            HintSeen(Progress.FirstRun);
    }
    else if (Progress.FirstLost && !GameBoard.GetLostBlocks().empty() && GameBoard.OldestLostScale() < 0.85f)
    {
        if (ShowHint(HintTexts::HoleLines()))
            HintSeen(Progress.FirstLost);
    }
    else if (Progress.FirstMinusScore && GameBoard.GetShownScore() < -5.0f)
    {
        if (ShowHint(HintTexts::NegativeScoreLines()))
            HintSeen(Progress.FirstMinusScore);
    }
    else if (Progress.FirstPlate && done && LevelName == PlatesLevelName && GameBoard.GetPlatesLeft() == 0)
    {
        if (ShowHint(HintTexts::PlatesLines()))
            HintSeen(Progress.FirstPlate);
    }
}

void GameWidget::Turn(bool clockwise)
{
    // Waiting undo and redo steps go first, since the turn is meant for the board they lead to.
    ApplyPendingSteps();
    if (GameBoard.GetState() != GameState::StateNormal || !GameBoard.IsSettled())
        return;
    if (!GameBoard.HasFallenSinceTurn())
    {
        // The last turn has finished but its falls have not yet begun, so the request is kept for
        // ApplyPendingSteps. Only one is held, and a later one replaces it. A turn asked for while
        // blocks are moving is dropped by the check above.
        PendingTurn = clockwise ? 1 : -1;
        return;
    }
    BeginTurn(clockwise);
}

void GameWidget::BeginTurn(bool clockwise)
{
    // Recorded before the rotation starts, so undo returns to the board as it was before the turn.
    // A running search and a lit arrow concern that old board and are dropped.
    History.Record(GameBoard);
    Search.Cancel();
    LightArrow(std::string());
    GameBoard.BeginRotation(clockwise);
}

void GameWidget::AskHint()
{
    if (GameBoard.GetState() == GameState::StateHint || !CanAskHint())
        return;
    // Left standing if the board is still moving; Update calls ApplyHint until the search can
    // start.
    PendingHint = true;
    ApplyHint();
}

// Works in two halves: it first shows an answer that has arrived, then starts a search that is
// waiting for the board to come to rest.
void GameWidget::ApplyHint()
{
    if (GameBoard.IsDecided())
    {
        PendingHint = false;
        Search.Cancel();
    }
    HintSearch::Answer answer;
    if (Search.TakeAnswer(answer))
    {
        // Counted when the answer arrives, not when it is asked for, so a cancelled search costs
        // the player nothing.
        ++HintsUsed;
        if (answer == HintSearch::Answer::Clockwise)
            LightArrow("left");
        else if (answer == HintSearch::Answer::CounterClockwise)
            LightArrow("right");
        else
            ShowHint(
                Engine::Texts().Lines(answer == HintSearch::Answer::NoWin ? "hint.no_win" : "hint.no_line"));
    }
    // Steps and turns still waiting would change the board, and the answer would be for the wrong
    // one.
    if (!PendingHint || !BoardHistory::IsAtRest(GameBoard) || PendingStepsBack != 0 || PendingTurn != 0)
        return;
    // Cleared before the nested call below, which therefore stops at the check above instead of
    // starting a second search.
    PendingHint = false;
    Search.Start(GameBoard);
    // Where the search runs at once (no threads), its answer is shown in this frame.
    ApplyHint();
}

// Keeps at most one arrow lit; an empty name puts it out. Naming the arrow already lit sends no
// message but starts its pulse again at full brightness.
void GameWidget::LightArrow(const std::string& name)
{
    if (Parent != nullptr && LitArrow != name)
    {
        if (Engine::Widget* lit = LitArrow.empty() ? nullptr : Parent->FindChild(LitArrow))
            lit->HandleMessage(WidgetMessage("Focus", false));
        if (Engine::Widget* arrow = name.empty() ? nullptr : Parent->FindChild(name))
            arrow->HandleMessage(WidgetMessage("Focus", true));
    }
    LitArrow = name;
    LitTime = 0.0f;
}

void GameWidget::Undo()
{
    if (GameBoard.GetState() == GameState::StateHint || !CanUndo())
        return;
    // Undo counts up and Redo down, so requests made while the board moves cancel out: two undos
    // and a redo leave one step back.
    ++PendingStepsBack;
    ApplyPendingSteps();
}

void GameWidget::Redo()
{
    if (GameBoard.GetState() == GameState::StateHint || !CanRedo())
        return;
    --PendingStepsBack;
    ApplyPendingSteps();
}

void GameWidget::ApplyPendingSteps()
{
    // A decided result is final, so whatever was still waiting is dropped.
    if (GameBoard.IsDecided())
        PendingStepsBack = PendingTurn = 0;
    // Nothing is lost here: the requests stay stored for a later call.
    if (!BoardHistory::IsAtRest(GameBoard))
        return;
    if (PendingStepsBack != 0)
    {
        Search.Cancel();
        LightArrow(std::string());
    }
    // Each pass asks again, because Undo refuses when the history is empty or the restored board
    // is not at rest. Steps left over are discarded below.
    for (; PendingStepsBack > 0 && History.Undo(GameBoard); --PendingStepsBack)
    {
    }
    for (; PendingStepsBack < 0 && History.Redo(GameBoard); ++PendingStepsBack)
    {
    }
    PendingStepsBack = 0;
    if (PendingTurn != 0)
    {
        const bool clockwise = PendingTurn > 0;
        // The direction is copied and the request cleared first, so this turn cannot be started
        // twice.
        PendingTurn = 0;
        BeginTurn(clockwise);
    }
}

void GameWidget::EnableStepButtons()
{
    if (Parent == nullptr)
        return;
    if (Engine::Widget* undo = Parent->FindChild("undo"))
        undo->HandleMessage(WidgetMessage("Enable", CanUndo()));
    if (Engine::Widget* redo = Parent->FindChild("redo"))
        redo->HandleMessage(WidgetMessage("Enable", CanRedo()));
    if (Engine::Widget* help = Parent->FindChild("help"))
        help->HandleMessage(WidgetMessage("Enable", CanAskHint()));
}

// The order matters: save a decided win, open or follow up the panels, refresh the buttons, then
// move the board unless a panel holds it.
void GameWidget::Update(float time)
{
    LitTime += time;
    KeepDecidedWin();
    // Read once, before ApplyResult below can put another level on the board.
    const bool done = GameBoard.EffectsDone();
    const bool won = GameBoard.IsWon();
    const bool lost = GameBoard.IsLost();

    // Without the hint panel no hint can be shown or closed: the checks wait for it.
    Engine::Widget* hint = Engine::FindWidget("main::hint");
    if (hint != nullptr && !hint->GetProperty(WidgetMessage("Visible")).BoolValue)
    {
        if (!won)
            ShowTutorialHint(done);
        if (won)
        {
            // Takes two stages over several updates: first the panel is shown and marked as shown;
            // once it has closed and the state is normal again, the next level is loaded. A loss
            // goes the same way.
            if (!GameBoard.IsWinShown())
            {
                if (ShowHint(HintTexts::LevelCompleteLines(GetShownLevelName(), PlayingIndex,
                                                           Engine::RandomInt(7))))
                    GameBoard.SetWinShown(true);
            }
            else if (GameBoard.GetState() == GameState::StateNormal)
            {
                ApplyResult(); // the panel was closed: the next level
            }
        }
        if (lost)
        {
            if (!GameBoard.IsLoseShown())
            {
                if (ShowHint(HintTexts::LevelFailedLines()))
                    GameBoard.SetLoseShown(true);
            }
            else if (GameBoard.GetState() == GameState::StateNormal)
            {
                ApplyResult(); // the panel was closed: the same level again
            }
        }
    }

    // Comes before the return below, so the buttons are refreshed while a panel is open too.
    EnableStepButtons();
    if (GameBoard.GetState() == GameState::StateHint)
        return;
    // Runs before Advance so that a waiting turn gets this frame's time, and again after it
    // because the falls may just have ended. The win is kept in between, and the hint comes last
    // because it needs no step or turn waiting.
    ApplyPendingSteps();
    GameBoard.Advance(time);
    KeepDecidedWin();
    ApplyPendingSteps();
    ApplyHint();
}

void GameWidget::OnMouseDown(const Engine::Point& point, int button)
{
    static_cast<void>(point);
    if (GameBoard.GetState() != GameState::StateNormal || !GameBoard.IsSettled())
        return;
    if (Progress.FirstMouse)
    {
        // The first click only explains the mouse and turns nothing.
        if (ShowHint(HintTexts::MouseLines()))
            HintSeen(Progress.FirstMouse);
        return;
    }
    // The button with number 0 turns clockwise, any other counterclockwise.
    Turn(button == 0);
}

void GameWidget::HandleMessage(const WidgetMessage& message)
{
    if (message.Name == "Rotate")
    {
        Turn(message.BoolValue);
    }
    else if (message.Name == "Undo")
    {
        Undo();
    }
    else if (message.Name == "Redo")
    {
        Redo();
    }
    else if (message.Name == "Hint")
    {
        AskHint();
    }
    else if (message.Name == "Reset")
    {
        // The board and PlayingIndex stay as they are; the next start from the menu picks up the
        // reset progress.
        Progress.Reset();
        Records.Clear();
        Records.Save();
        Progress.Save();
    }
    else if (message.Name == "Replay")
    {
        // A finished level is replaced here already, so the restart has nothing more to do.
        if (ApplyResult())
            return;
        // The player's restart of a level still open is one more step back; a restart from the
        // menu, or once the result is decided, begins afresh.
        const bool step = message.BoolValue && LevelLoaded && !GameBoard.IsDecided();
        // LoadLevel clears the history, so a copy with the present board added is set aside and
        // put back afterwards. With three steps to undo, a restart leaves four.
        BoardHistory kept;
        if (step)
        {
            kept = History;
            kept.Record(GameBoard);
        }
        // A start from the menu plays the level the progress names; the player's restart, the
        // level on the board (the one just won, too, whose win stays saved).
        if (!message.BoolValue)
            PlayingIndex = Progress.LevelIndex;
        LoadLevel(LevelLoader::Identifier(PlayingIndex));
        if (step)
            History = kept;
    }
    else if (message.Name == "Play")
    {
        // Called for its side effect of keeping a win; any level it loads is replaced at once by
        // the chosen one.
        ApplyResult();
        PlayingIndex = std::clamp(message.IntValue, 0, LevelLoader::LevelCount - 1);
        LoadLevel(LevelLoader::Identifier(PlayingIndex));
    }
    else if (message.Name == "Leave")
    {
        ApplyResult();
    }
    else if (message.Name == "StateNormal")
    {
        // Ends the hold that ShowHint put on the board, so Update advances it again.
        GameBoard.SetState(GameState::StateNormal);
    }
}

WidgetMessage GameWidget::GetProperty(const WidgetMessage& message)
{
    if (message.Name == "Level")
        return WidgetMessage("Level", Progress.LevelIndex);
    return WidgetMessage();
}

// A cell, or a block on it: at its place, or, during a turn, at its interpolated place, shrunk
// about its centre and faded by the same factor (2/3 at mid-turn); a block's own offset is
// ignored during a turn.
void GameWidget::DrawOnCell(const Cell& cell, const Engine::Vector& offset, bool rotating) const
{
    if (!rotating)
    {
        DrawPlate(40.0f * cell.Position.x + offset.x, 40.0f * cell.Position.y + offset.y);
        return;
    }
    const float k = (1.0f - Engine::EasePulse(GameBoard.GetRotation()) + 2.0f) / 3.0f;
    // Keeps the shrunken plate centred in its 40-unit cell: at k = 2/3 the inset is about 6.7 and
    // the plate about 26.7 wide, so its middle stays at 20.
    const float inset = 20.0f - 20.0f * k;
    const Engine::ColorScope fade(k);
    DrawPlate(40.0f * cell.DrawPosition.x + inset, 40.0f * cell.DrawPosition.y + inset, 40.0f * k);
}

void GameWidget::DrawPlate(float x, float y, float size) const
{
    // Relies on Draw having checked PlateTexture for null and bound it.
    Engine::DrawQuad(x, y, size, size, PlateTexture->Coords);
}

// A stone or plate leaving the board, drawn centred on its cell and turned, scaled and faded.
void GameWidget::DrawLeaving(const Block& block, float sx, float sy, float alpha) const
{
    const Engine::ColorScope tint(BlockColor(block));
    Engine::TransformScope transform;
    // The origin moves to the cell's centre, so the plate drawn from -20 to 20 turns and scales
    // about its own middle.
    transform.Translate(block.Position.x + 20.0f, block.Position.y + 20.0f).Rotate(block.Angle).Scale(sx, sy);
    const Engine::ColorScope fade(alpha);
    DrawPlate(-20.0f, -20.0f);
}

void GameWidget::DrawLitArrow() const
{
    Engine::Widget* arrow = LitArrow.empty() || Parent == nullptr ? nullptr : Parent->FindChild(LitArrow);
    if (arrow == nullptr || GlowTexture == nullptr)
        return;
    // A disc larger than the arrow's, in the yellow cell's colour, pulsing behind it.
    const float glow = 0.65f + 0.35f * Engine::Cos(2.0f * Engine::Pi * LitTime);
    const Engine::ColorScope tint(TargetColor);
    const Engine::ColorScope fade(glow);
    GlowTexture->Bind();
    // Converts the arrow's position to this widget's coordinates. The glow reaches 9 units beyond
    // each edge, which makes it 18 wider and higher than the arrow.
    const Engine::Point at = arrow->GetPosition() - Position;
    Engine::DrawQuad(static_cast<float>(at.x) - 9.0f, static_cast<float>(at.y) - 9.0f,
                     static_cast<float>(arrow->GetWidth()) + 18.0f,
                     static_cast<float>(arrow->GetHeight()) + 18.0f, GlowTexture->Coords);
}

void GameWidget::Draw()
{
    DrawLitArrow();
    if (PlateTexture != nullptr)
    {
        PlateTexture->Bind();
        const bool rotating = GameBoard.GetState() == GameState::StateRotating;

        // Drawn before the cells, so a lost stone passes beneath those around it.
        for (const auto& block : GameBoard.GetLostBlocks())
        {
            // The stone tumbles over as it shrinks.
            const float f = Engine::Cos(2.0f * Engine::Pi * block->Scale);
            // Only the axis the stone moves along is flipped: f is 1 at scale 1, 0 at 0.75 and -1
            // at 0.5, so the stone is seen edge-on and then mirrored. The other axis keeps the
            // factor 1.
            const float sx = block->Direction.x != 0 ? block->Direction.x * f : 1.0f;
            const float sy = block->Direction.y != 0 ? block->Direction.y * f : 1.0f;
            DrawLeaving(*block, block->Scale * sx, block->Scale * sy, block->Scale);
        }

        for (int x = 0; x < Board::Size; ++x)
        {
            for (int y = 0; y < Board::Size; ++y)
            {
                const Cell& cell = GameBoard.CellAt(x, y);
                const Engine::Color* color = CellColor(cell.Kind);
                if (color == nullptr)
                    continue;
                const Engine::ColorScope tint(*color);
                DrawOnCell(cell, Engine::Vector(), rotating);
            }
        }

        for (const auto& plate : GameBoard.GetFillingPlates())
        {
            const Engine::ColorScope tint(PlateColor);
            const Engine::ColorScope fade(Engine::EaseInOut(plate->Alpha));
            DrawPlate(plate->Position.x, plate->Position.y);
        }

        for (const auto& block : GameBoard.GetBlocks())
        {
            const Engine::ColorScope tint(BlockColor(*block));
            // A block on the board is drawn through its cell, which must not be null, and so
            // travels with it in a turn. Its Position is an offset from that cell, whereas
            // DrawLeaving uses Position as the place on the field.
            DrawOnCell(*block->CurrentCell, block->Position, rotating);
        }

        for (const auto& block : GameBoard.GetCollectedBlocks())
            DrawLeaving(*block, block->Scale, block->Scale, block->Alpha);
    }

    if (Engine::Font* font = Engine::GetFont("Tahoma14"))
    {
        font->Bind();
        for (const auto& popup : GameBoard.GetPopups())
        {
            // Measured on the first draw, when the font is at hand, and kept; a zero size means
            // not yet measured. Half of it is subtracted below to centre the text.
            if (popup->Size == Engine::Point())
                popup->Size = Engine::Point(font->Measure(popup->Text), font->GetHeight());
            const float w = static_cast<float>(popup->Size.x);
            const float h = static_cast<float>(popup->Size.y);
            Engine::TransformScope transform;
            transform.Translate(popup->Position.x + popup->Offset.x, popup->Position.y + popup->Offset.y)
                .Scale(popup->Scale, popup->Scale)
                .Rotate(popup->Angle);
            const Engine::ColorScope fade(popup->Alpha);
            DrawShadowed(*font, popup->Text, -w / 2.0f, -h / 2.0f, ShadowColor);
        }
    }

    const float width = static_cast<float>(Size.x);
    if (Engine::Font* font = Engine::GetFont("Cambria20"))
    {
        font->Bind();
        const Engine::ColorScope tint(LabelColor);
        const WideString points = Engine::Texts().Get("screen.points");
        const WideString moves = Engine::Texts().Get("screen.moves");
        // Right-aligned from the measured width, so translated labels of different lengths end at
        // the same edge.
        DrawShadowed(*font, points, width - font->Measure(points) - 11.0f, 494.0f, ShadowColor);
        DrawShadowed(*font, moves, width - font->Measure(moves) - 11.0f, 414.0f, ShadowColor);
    }

    if (Engine::Font* font = Engine::GetFont("Cambria45"))
    {
        font->Bind();
        const WideString score = Engine::IntToWide(Engine::Round(GameBoard.GetShownScore()));
        {
            const Engine::ColorScope tint(GameBoard.GetShownScore() < 0.0f ? NegativeScoreColor : ScoreColor);
            DrawShadowed(*font, score, width - font->Measure(score) - 10.0f, 455.0f, ShadowColor);
        }
        const WideString moves = Engine::IntToWide(GameBoard.GetMoves());
        DrawShadowed(*font, moves, width - font->Measure(moves) - 10.0f, 375.0f, ShadowColor);
    }

    if (Engine::Font* font = Engine::GetFont("Cambria30"))
    {
        font->Bind();
        {
            const Engine::ColorScope tint(GameBoard.GetStonesLeft() != 0 ? StatusColor : DoneStatusColor);
            DrawShadowed(*font, StatusLine(GameBoard.GetStonesLeft()), 0.0f, 498.0f, StatusShadowColor);
        }
        // PlayingIndex counts from 0, the number shown from 1.
        font->Draw(Engine::IntToWide(PlayingIndex + 1) + u". " + GetShownLevelName(), 530.0f, 105.0f);
    }
}

} // namespace Game
