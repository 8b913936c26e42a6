#pragma once

#include "Block.h"
#include "BoardSnapshot.h"
#include "Cell.h"
#include "ScorePopup.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Game
{

enum class GameState : std::int32_t
{
    StateNormal = 0,   // blocks fall, the player may rotate
    StateRotating = 1, // a quarter turn is animated; nothing falls
    StateHint = 2,     // a hint is on screen; the whole board is frozen
};

// The playing field: 12 x 12 cells (x from the left, y from the bottom), the loose blocks on them,
// the effects of blocks leaving the board, the score texts, the score and the move count.
// It needs no window: the level loader fills it, the game screen advances it once per frame.
class Board
{
public:
    static constexpr int Size = 12;
    static constexpr float CellSize = 40.0f;

    using BlockList = std::vector<std::unique_ptr<Block>>;
    using PopupList = std::vector<std::unique_ptr<ScorePopup>>;

    Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Empties the board for a new level: every cell a hole, no blocks, effects or popups, counters 0.
    void Clear();
    // Level loading: set a cell's kind; put a new block on a cell (which becomes open).
    void SetCell(int x, int y, CellKind kind);
    void AddBlock(int x, int y, BlockKind kind);

    // Starts a quarter turn. Only when the state is StateNormal and the board is settled.
    void BeginRotation(bool clockwise);
    // One frame of dt seconds; frozen entirely in StateHint.
    void Advance(float dt);
    // The game screen enters StateHint while a hint shows and returns to StateNormal after it.
    // A rotation interrupted by a hint is abandoned: the cells keep their places.
    void SetState(GameState newState);

    // The board as it is now, for undo; and the board put back as it was then, its effects gone
    // and the shown score at the score. A hint is not part of it: the board comes back idle.
    BoardSnapshot TakeSnapshot() const;
    void Restore(const BoardSnapshot& snapshot);
    // No stone is left: the score alone now decides between won and lost, whatever still plays out.
    bool IsDecided() const { return StonesLeft == 0; }

    static bool Inside(int x, int y) { return x >= 0 && x < Size && y >= 0 && y < Size; }
    const Cell& CellAt(int x, int y) const { return *Grid[Index(x, y)]; }

    const BlockList& GetBlocks() const { return Blocks; }
    const BlockList& GetLostBlocks() const { return LostBlocks; }
    const BlockList& GetCollectedBlocks() const { return CollectedBlocks; }
    const BlockList& GetFillingPlates() const { return FillingPlates; }
    const PopupList& GetPopups() const { return Popups; }
    // The game screen measures popup texts when it first draws them.
    PopupList& GetPopups() { return Popups; }

    float GetScore() const { return Score; }
    float GetShownScore() const { return ShownScore; }
    int GetMoves() const { return Moves; }
    int GetStonesLeft() const { return StonesLeft; }
    int GetPlatesLeft() const { return PlatesLeft; }
    GameState GetState() const { return State; }
    float GetRotation() const { return Rotation; }
    bool IsSettled() const { return Settled; }
    // Whether a fall step has run since the last turn began. Settled stays true from before a turn
    // until the first fall step after it, so only then does it tell of the board the turn left.
    bool HasFallenSinceTurn() const { return FallenSinceTurn; }
    // The scale of the oldest lost stone still on screen, 0 when there is none.
    float OldestLostScale() const;

    // No popup, fading plate, lost or collected stone left, and the shown score has caught up.
    bool EffectsDone() const;
    bool IsWon() const;
    bool IsLost() const;
    // No stone is left and the level will be won once the effects have played out: true from the
    // moment the last stone leaves the board, whatever the effects still show.
    bool IsWinDecided() const { return StonesLeft == 0 && WinningScore; }

    // A quiet board draws no random numbers: the stones that leave it do not spin. The solver's
    // board is quiet, so that a search leaves the game's random sequence alone and may run on a
    // thread of its own. Clear keeps it.
    void SetQuiet(bool quiet) { Quiet = quiet; }

    bool IsWinShown() const { return WinShown; }
    bool IsLoseShown() const { return LoseShown; }
    void SetWinShown(bool shown) { WinShown = shown; }
    void SetLoseShown(bool shown) { LoseShown = shown; }

private:
    static int Index(int x, int y) { return x * Size + y; }
    Cell* CellAt(const Engine::Point& p) { return Grid[Index(p.x, p.y)]; }

    void RotationStep(float dt);
    void FallStep(float dt);
    // A falling block has reached its cell: it leaves the board (the slot is emptied), passes on
    // into the next cell, or stops.
    void Arrive(std::unique_ptr<Block>& slot, int& moving);
    void AddPopup(const Engine::Vector& position, const Engine::WideString& text);
    // Settles WinningScore once the last stone has left the board.
    void DecideOnLastStone();

    Cell Cells[Size * Size];      // the cell objects themselves
    Cell* Grid[Size * Size] = {}; // the cell at each position, indexed x * 12 + y
    BlockList Blocks;             // resting and falling, in creation order
    BlockList LostBlocks;
    BlockList CollectedBlocks;
    BlockList FillingPlates;
    PopupList Popups;
    float Score = 0.0f;
    float ShownScore = 0.0f;
    int MoveCollected = 0;
    int MoveLost = 0;
    int Moves = 0;
    int PlatesLeft = 0;
    int StonesLeft = 0;
    float Rotation = 0.0f;
    float RotationDirection = -1.0f;
    GameState State = GameState::StateNormal;
    bool Settled = true;
    bool FallenSinceTurn = true;
    bool WinShown = false;
    bool LoseShown = false;
    bool Quiet = false;
    // Whether the score, once shown in full, is a win; settled as the last stone leaves, so that
    // the result is known from that moment. A board without stones is won.
    bool WinningScore = true;
};

} // namespace Game
