/*
 * Steps a board back and forth through two stacks of whole snapshots: each step saves the present
 * board on the opposite stack, then restores and pops the newest of its own.
 */
#include "BoardHistory.h"

#include "Board.h"

namespace Game
{

void BoardHistory::Clear()
{
    UndoSteps.clear();
    RedoSteps.clear();
}

void BoardHistory::Record(const Board& board)
{
    UndoSteps.push_back(board.TakeSnapshot());
    RedoSteps.clear();
}

bool BoardHistory::IsAtRest(const Board& board)
{
    return board.GetState() == GameState::StateNormal && board.IsSettled() && board.HasFallenSinceTurn() &&
           !board.IsDecided();
}

bool BoardHistory::CanUndo(const Board& board) const
{
    return HasUndo() && IsAtRest(board);
}

bool BoardHistory::CanRedo(const Board& board) const
{
    return HasRedo() && IsAtRest(board);
}

bool BoardHistory::Undo(Board& board)
{
    if (!CanUndo(board))
        return false;
    // Taken before Restore overwrites the board: this snapshot is what a later Redo puts back.
    RedoSteps.push_back(board.TakeSnapshot());
    board.Restore(UndoSteps.back());
    UndoSteps.pop_back();
    return true;
}

bool BoardHistory::Redo(Board& board)
{
    if (!CanRedo(board))
        return false;
    UndoSteps.push_back(board.TakeSnapshot());
    board.Restore(RedoSteps.back());
    RedoSteps.pop_back();
    return true;
}

} // namespace Game
