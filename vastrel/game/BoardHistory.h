#pragma once

#include "BoardSnapshot.h"

#include <vector>

namespace Game
{

class Board;

// The player's undo and redo within one level: the boards before each turn or restart the player
// made, and the boards undone since the last one. Nothing of it is saved.
//
// Undo and redo act only on a settled, idle board (no turn, no fall, no hint) whose result is not
// decided; a press that comes earlier waits with the game screen. Both put back a whole board at
// once, without animating the turn again.
class BoardHistory
{
public:
    // A level starts (or starts again after its result): nothing to undo or redo.
    void Clear();
    // The player turns the field or restarts the level: the board as it is just before is one
    // more step back; the steps undone before are dropped.
    void Record(const Board& board);

    bool HasUndo() const { return !UndoSteps.empty(); }
    bool HasRedo() const { return !RedoSteps.empty(); }
    // Whether undo or redo may act on the board now.
    bool CanUndo(const Board& board) const;
    bool CanRedo(const Board& board) const;
    // Put back the board before the last step, or after the last step undone; false (and nothing
    // changes) when that may not act now.
    bool Undo(Board& board);
    bool Redo(Board& board);

    // Whether the board is in a state undo and redo act on: idle, settled after the last turn's
    // falls (not merely in the frame the turn completes), its result open.
    static bool IsAtRest(const Board& board);

private:
    std::vector<BoardSnapshot> UndoSteps;
    std::vector<BoardSnapshot> RedoSteps;
};

} // namespace Game
