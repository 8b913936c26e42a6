#pragma once

#include "Board.h"
#include "BoardHistory.h"
#include "HintSearch.h"
#include "PlayerProgress.h"
#include "PlayerRecords.h"
#include "frame/String.h"
#include "widgets/Widget.h"

#include <string>
#include <vector>

namespace Engine
{
class Font;
class Texture;
} // namespace Engine

namespace Game
{

// The screen the puzzle is played on ("main::game"). It owns the board and the player progress,
// loads levels, turns presses and commands into rotations, decides once per frame whether a
// tutorial or result hint is due (shown in "main::hint"), advances the board, and draws the board,
// its effects, the score display, the status line and the title.
class GameWidget : public Engine::Widget
{
public:
    // Reads the player progress (from progressSeed while progressPath does not exist); no level is
    // loaded until the first "Replay".
    explicit GameWidget(const std::string& name, const std::string& progressPath = PlayerProgress::FilePath,
                        const std::string& progressSeed = {});
    // The board goes first, then the progress, which writes the player file.
    ~GameWidget() override;

    void Draw() override;
    void Update(float time) override;
    // Left turns clockwise, right and middle counter-clockwise; the very first press opens the
    // mouse hint instead. Only while the board is settled and idle.
    void OnMouseDown(const Engine::Point& point, int button) override;
    // "Rotate" (BoolValue: clockwise), "Reset" (the progress and the records), "Replay" (BoolValue:
    // the player restarts the level on this screen, a step undo can take back; otherwise the level
    // the progress names starts with no history), "Play" (IntValue: that level starts with no
    // history; the progress stays), "Undo", "Redo", "Hint", "StateNormal", and "Leave", sent before the
    // screen leaves the stack. A result the board has reached is applied before "Replay" and
    // "Leave" act, as closing its panel would have applied it: the next level after a win, the same
    // level again after a loss; the panel goes at once. So no win is lost, and no result panel is
    // left open over a level it does not belong to.
    void HandleMessage(const Engine::WidgetMessage& message) override;
    // "Level": the level index in IntValue.
    Engine::WidgetMessage GetProperty(const Engine::WidgetMessage& message) override;

    bool LoadLevel(const std::string& identifier);

    // The index of the level on the board. It differs from the progress's level only once the
    // level on the board is won: the progress then names the next level already.
    int GetLevelIndex() const { return PlayingIndex; }

    // Undo and redo of the player's turns and restarts. A press while the board turns or blocks
    // fall waits until the board has settled and then acts on the board the turn has left (and is
    // dropped if that turn has decided the result); one while a hint is open does nothing.
    void Undo();
    void Redo();
    bool CanUndo() const { return History.HasUndo() && !GameBoard.IsDecided(); }
    bool CanRedo() const { return History.HasRedo() && !GameBoard.IsDecided(); }

    // The player's hint: the solver looks for a winning line from the board as it stands (once it
    // has settled; off the main thread) and the round arrow of its first turn is lit until the board
    // changes; where no win is left, a panel says so and points to undo and restart. Each hint
    // answered counts against the level's par mark. Nothing while a panel is open or once the
    // result is decided.
    void AskHint();
    bool CanAskHint() const { return !GameBoard.IsDecided() && !Search.IsBusy() && !PendingHint; }
    int GetHintsUsed() const { return HintsUsed; }
    // The round arrow lit by the last hint: "left", "right", or empty.
    const std::string& GetLitArrow() const { return LitArrow; }

    const Board& GetBoard() const { return GameBoard; }
    Board& GetBoard() { return GameBoard; }
    PlayerProgress& GetProgress() { return Progress; }
    const PlayerRecords& GetRecords() const { return Records; }
    // The level's par (its fewest winning turns, from the par file the build writes); 0 unknown.
    int GetPar(int index) const;
    const Engine::WideString& GetLevelName() const { return LevelName; }
    // The level's name in the language shown: its translation while the level file still gives
    // the name the translation was made from, else the file's own.
    Engine::WideString GetShownLevelName() const;

    // The status line above the board: how many stones are still to be led home.
    static Engine::WideString StatusLine(int stonesLeft);

private:
    // Fills and opens the hint panel and freezes the board; false (and nothing changes) when the
    // panel cannot be found.
    bool ShowHint(const std::vector<Engine::WideString>& lines);
    // The first tutorial hint whose condition holds, if any.
    void ShowTutorialHint(bool done);
    // Clears the progress flag of a hint just shown and saves the progress at once: every change of
    // the progress (a hint seen, a level won, a reset) is on disk before the next frame.
    void HintSeen(bool& flag);
    // When a loaded level is won or lost: closes the hint panel, moves on past a win, loads the
    // level that follows from the result, and answers true. False (nothing done) otherwise.
    bool ApplyResult();
    // Saves the progress and the record a win earns the moment the win is decided (no stone left,
    // the score not below zero), before any effect, panel or key: whatever the player does next, or
    // if the program is closed or killed, the next level and the record are on disk. The progress
    // moves on only from the level it names: a win of another level (one chosen on the levels
    // screen, or the level just won played again) leaves it where it is. Called after every change
    // of the board; acts once per level played.
    void KeepDecidedWin();
    // A turn of the player's: one step of the history. A press in the frame a turn has ended,
    // before the blocks it loosened have started to fall, waits for them to settle.
    void Turn(bool clockwise);
    // Starts a turn on the board at rest: one step of the history; a hint's search or lit arrow is
    // for the board before it, and goes.
    void BeginTurn(bool clockwise);
    // Acts on the presses of undo, redo and turn that waited for the board to settle.
    void ApplyPendingSteps();
    // Greys the screen's undo, redo and hint buttons out when they have nothing to do.
    void EnableStepButtons();
    // Starts a hint's search once the board is at rest, and shows its answer once it has come.
    void ApplyHint();
    // Lights the round arrow of a hint's turn ("left" or "right"), or none (empty).
    void LightArrow(const std::string& name);

    // The halo behind the round arrow a hint has lit.
    void DrawLitArrow() const;
    void DrawOnCell(const Cell& cell, const Engine::Vector& offset, bool rotating) const;
    void DrawPlate(float x, float y, float size = 40.0f) const;
    void DrawLeaving(const Block& block, float sx, float sy, float alpha) const;

    // Declared before the board so that it is destroyed after it, writing the player file last.
    PlayerProgress Progress;
    PlayerRecords Records;
    std::vector<int> Par;
    Board GameBoard;
    Engine::WideString LevelName;
    // False until the first level is loaded: the empty board before it has no result.
    bool LevelLoaded = false;
    // Whether the catalogue had the level on the board.
    bool LevelFound = false;
    Engine::Texture* PlateTexture = nullptr;
    Engine::Texture* GlowTexture = nullptr;
    BoardHistory History;
    // The steps back through the history that presses of undo and redo ask for while the board
    // settles: each undo one more, each redo one fewer, so a negative count is steps forward.
    int PendingStepsBack = 0;
    // A turn pressed before the blocks of the previous turn began to fall: 1 clockwise, -1
    // counter-clockwise, 0 none.
    int PendingTurn = 0;
    // The level on the board, and whether the progress its win earns is saved already.
    int PlayingIndex = 0;
    bool WinKept = false;
    // The hint's search, a hint asked for while the board was still moving, the hints answered in
    // the current attempt at the level (kept over undo and restarts, cleared by a win and by
    // another level), and the level they were counted on.
    HintSearch Search;
    bool PendingHint = false;
    int HintsUsed = 0;
    int HintsLevel = -1;
    std::string LitArrow;
    float LitTime = 0.0f; // since the arrow was lit: the halo's pulse
};

} // namespace Game
