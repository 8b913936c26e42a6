/*
 * Drives a board through turns and restarts and checks that stepping back and forward through its
 * history gives the same game again. Boards are compared as text: a snapshot is taken at rest, the
 * board is changed, and after an undo or redo its text must match the earlier one. The history is
 * told of a step before the board changes, so a record holds the board as it stood before that
 * step. Undo is refused while the board moves or once the level is decided, so the tests bring the
 * board to rest before stepping back.
 */
#include "game/BoardHistory.h"
#include "LogCapture.h"
#include "frame/Math.h"
#include "game/Board.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace Game;

namespace
{

constexpr float Frame = 1.0f / 60.0f;

// Rows drawn top row first in the level characters (' ' hole, '.' open, '0' wall, '*' yellow
// cell, 'S' stone, 'P' plate), anchored at the bottom-left corner; the rest are holes.
void Fill(Board& board, const std::vector<std::string>& rows)
{
    // Clearing first lets a board in play be filled again, and leaves a hole wherever the rows
    // draw nothing.
    board.Clear();
    const int top = static_cast<int>(rows.size()) - 1;
    for (int r = 0; r <= top; ++r)
    {
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x)
        {
            const int y = top - r;
            switch (rows[r][x])
            {
            case '.':
                board.SetCell(x, y, CellKind::Open);
                break;
            case '0':
                board.SetCell(x, y, CellKind::Wall);
                break;
            case '*':
                board.SetCell(x, y, CellKind::Target);
                break;
            case 'S':
                board.AddBlock(x, y, BlockKind::Stone);
                break;
            case 'P':
                board.AddBlock(x, y, BlockKind::Plate);
                break;
            default:
                break;
            }
        }
    }
}

// What a player sees of a board at rest, in the same characters, with its counters: two boards
// that describe alike play on alike.
std::string Describe(const Board& board)
{
    std::string text;
    for (int y = Board::Size - 1; y >= 0; --y)
    {
        for (int x = 0; x < Board::Size; ++x)
        {
            const Cell& cell = board.CellAt(x, y);
            // Indexed by the numeric value of the cell's kind, so the characters must stand in the
            // order of the CellKind values.
            static const char kinds[] = {' ', '.', '0', '*'};
            char c = kinds[static_cast<int>(cell.Kind)];
            if (cell.CurrentBlock != nullptr)
            {
                EXPECT_EQ(cell.CurrentBlock->CurrentCell, &cell) << "a block and its cell disagree";
                // The block's letter replaces the character of its cell, so a test that cares
                // about the kind under a block has to read the cell itself.
                c = cell.CurrentBlock->Kind == BlockKind::Stone ? 'S' : 'P';
            }
            text += c;
        }
        text += '\n';
    }
    // The shown score closes in on the score without having to hit it exactly, so it is rounded; a
    // leftover fraction of a point would otherwise make equal boards differ.
    text += "score " + std::to_string(static_cast<int>(board.GetScore())) + ", shown " +
            std::to_string(Engine::Round(board.GetShownScore())) + ", moves " +
            std::to_string(board.GetMoves()) + ", stones " + std::to_string(board.GetStonesLeft()) +
            ", plates " + std::to_string(board.GetPlatesLeft()) + ", blocks " +
            std::to_string(board.GetBlocks().size());
    return text;
}

// Runs the board until it is settled and idle and every effect has played out. Settled is only
// known after a fall step, so the frame that completes a turn does not count.
void Rest(Board& board)
{
    for (int frame = 0; frame < 6000; ++frame)
    {
        // Read before Advance, because that step can itself end a turn: the state is then normal
        // and the board reports settled although its blocks have yet to fall.
        const bool fell = board.GetState() == GameState::StateNormal;
        board.Advance(Frame);
        if (fell && board.IsSettled() && board.EffectsDone())
            return;
    }
    ADD_FAILURE() << "the board never came to rest";
}

// The player's turn: the board before it goes into the history.
void Turn(Board& board, BoardHistory& history, bool clockwise)
{
    // Recorded before BeginRotation, which counts the move at once, so that an undo takes the move
    // count back too.
    history.Record(board);
    board.BeginRotation(clockwise);
    Rest(board);
}

// A stone or plate resting in a corridor on the wall; a clockwise turn stands the corridor up so
// that it falls along it into the last cell.
struct TurnCase
{
    const char* name;
    std::string corridor; // the middle row of three, walls above and below
    int scoreAfter;
    // Counts the stone outside the corridor, which stays on the board, so it is 1 even where the
    // corridor's own stone is gone.
    int stonesAfter;
    int platesAfter;
};

void PrintTo(const TurnCase& c, std::ostream* out)
{
    *out << c.name;
}

class UndoTurnTest : public testing::TestWithParam<TurnCase>
{
protected:
    TestSupport::LogCapture log;
    Board board;
    BoardHistory history;

    void SetUp() override
    {
        Engine::SeedRandom(7);
        // A second stone far away keeps the level open after the turn.
        Fill(board, {"00000     0S", "" + GetParam().corridor + "     00", "00000"});
        Rest(board);
    }
    void TearDown() override { EXPECT_EQ(log.Body(), "") << "the board reported a failure"; }
};

TEST_P(UndoTurnTest, UndoPutsBackTheBoardBeforeTheTurnAndRedoTheBoardAfterIt)
{
    const std::string before = Describe(board);
    Turn(board, history, true);
    const std::string after = Describe(board);
    EXPECT_EQ(board.GetScore(), static_cast<float>(GetParam().scoreAfter)) << after;
    EXPECT_EQ(board.GetStonesLeft(), GetParam().stonesAfter) << after;
    EXPECT_EQ(board.GetPlatesLeft(), GetParam().platesAfter) << after;
    EXPECT_EQ(board.GetMoves(), 1);

    ASSERT_TRUE(history.Undo(board));
    EXPECT_EQ(Describe(board), before);
    EXPECT_TRUE(board.EffectsDone()) << "the undone turn's effects are gone with it";
    EXPECT_FALSE(history.HasUndo());
    EXPECT_FALSE(history.Undo(board)) << "nothing before the first turn";

    ASSERT_TRUE(history.Redo(board));
    EXPECT_EQ(Describe(board), after);
    EXPECT_FALSE(history.HasRedo());

    // The board put back plays on by the rules: the same turn again ends where the first one did.
    ASSERT_TRUE(history.Undo(board));
    Rest(board);
    EXPECT_EQ(Describe(board), before) << "the board put back moved on its own";
    Turn(board, history, true);
    EXPECT_EQ(Describe(board), after);
    EXPECT_FALSE(history.HasRedo()) << "a new turn drops the steps undone before it";
}

// A clockwise turn takes (x, y) to (y, 11 - x). The corridor is row 1, so its block goes from (1,
// 1) to (1, 10) and its last cell from (3, 1) to (1, 8), two cells below the block. There a yellow
// cell earns a stone 15, a hole costs it 15, and a plate turns the hole into an open cell without
// changing the score.
INSTANTIATE_TEST_SUITE_P(Turns, UndoTurnTest,
                         testing::Values(TurnCase{"collects", "0S.*0", 15, 1, 0},
                                         TurnCase{"loses", "0S. 0", -15, 1, 0},
                                         TurnCase{"fills", "0P. 0", 0, 1, 0}),
                         [](const testing::TestParamInfo<TurnCase>& turn) { return turn.param.name; });

class BoardHistoryTest : public testing::Test
{
protected:
    TestSupport::LogCapture log;
    Board board;
    BoardHistory history;

    void SetUp() override { Engine::SeedRandom(7); }
    void TearDown() override { EXPECT_EQ(log.Body(), "") << "the board reported a failure"; }

    // A clockwise turn collects the corridor stone. The other stone goes from (11, 2) to (2, 0),
    // where the bottom row holds it, and a counter-clockwise turn puts it back on its wall. It
    // keeps the level undecided, without which undo would be refused.
    const std::vector<std::string> Level{"00000     0S", "0S.*0     00", "00000"};
};

TEST_F(BoardHistoryTest, PlateThatFilledAHoleLeavesItAHoleAgain)
{
    Fill(board, {"00000     0S", "0P. 0     00", "00000"});
    Rest(board);
    Turn(board, history, true);
    ASSERT_EQ(board.CellAt(1, 8).Kind, CellKind::Open) << Describe(board);
    ASSERT_TRUE(history.Undo(board));
    // The undo reverses the turn as well as the filling, so the cell that was at (1, 8) is looked
    // for at (3, 1) again.
    EXPECT_EQ(board.CellAt(3, 1).Kind, CellKind::Hole) << Describe(board);
    EXPECT_EQ(board.GetPlatesLeft(), 1);
}

TEST_F(BoardHistoryTest, RestartIsOneMoreStepThatUndoGoesBackPast)
{
    Fill(board, Level);
    Rest(board);
    const std::string start = Describe(board);
    Turn(board, history, true);
    Turn(board, history, false);
    const std::string played = Describe(board);
    ASSERT_EQ(board.GetMoves(), 2);

    history.Record(board); // the player restarts the level
    Fill(board, Level);
    Rest(board);
    ASSERT_EQ(Describe(board), start);

    ASSERT_TRUE(history.Undo(board));
    EXPECT_EQ(Describe(board), played) << "undo takes back the restart";
    // The history held three records: before the first turn, before the second and before the
    // restart. The undo above used the last one, so two more lead back to the start.
    ASSERT_TRUE(history.Undo(board));
    ASSERT_TRUE(history.Undo(board));
    EXPECT_EQ(Describe(board), start);
    ASSERT_TRUE(history.Redo(board));
    ASSERT_TRUE(history.Redo(board));
    ASSERT_TRUE(history.Redo(board));
    EXPECT_EQ(Describe(board), start) << "redo restarts the level again";
    EXPECT_FALSE(history.Redo(board));
}

TEST_F(BoardHistoryTest, NewTurnAfterUndoDropsTheRedoSteps)
{
    Fill(board, Level);
    Rest(board);
    Turn(board, history, true);
    Turn(board, history, false);
    ASSERT_TRUE(history.Undo(board));
    ASSERT_TRUE(history.HasRedo());
    Turn(board, history, false);
    EXPECT_FALSE(history.HasRedo());
    const std::string now = Describe(board);
    EXPECT_FALSE(history.Redo(board));
    EXPECT_EQ(Describe(board), now);
    EXPECT_EQ(board.GetMoves(), 2);
}

TEST_F(BoardHistoryTest, UndoWaitsForARestingBoardAndIsRefusedOnceTheResultIsDecided)
{
    Fill(board, {"00000", "0S.*0", "00000"});
    Rest(board);
    history.Record(board);
    board.BeginRotation(true);
    EXPECT_FALSE(history.CanUndo(board)) << "during the turn";
    EXPECT_FALSE(history.Undo(board));
    // Stepped by hand, since Rest would run past the moment under test: the turn is over,
    // IsSettled is true, and the stone has yet to fall.
    while (board.GetState() == GameState::StateRotating)
        board.Advance(Frame);
    ASSERT_TRUE(board.IsSettled());
    EXPECT_FALSE(history.Undo(board)) << "the turn is complete but nothing has fallen yet";
    board.Advance(Frame);
    ASSERT_FALSE(board.IsSettled());
    EXPECT_FALSE(history.Undo(board)) << "while the stone falls";
    board.SetState(GameState::StateHint);
    EXPECT_FALSE(history.Undo(board)) << "while a hint is open";
    board.SetState(GameState::StateNormal);

    Rest(board);
    ASSERT_TRUE(board.IsDecided());
    ASSERT_TRUE(board.IsWon());
    const std::string won = Describe(board);
    // HasUndo tells whether a step is stored, while CanUndo also looks at the board. The win
    // blocks the step without removing it.
    EXPECT_TRUE(history.HasUndo());
    EXPECT_FALSE(history.CanUndo(board));
    EXPECT_FALSE(history.Undo(board)) << "the level is won";
    EXPECT_EQ(Describe(board), won);
    EXPECT_TRUE(board.IsWon());
}

TEST_F(BoardHistoryTest, TurnInterruptedByARestartComesBackMidTurnAndCompletes)
{
    Fill(board, Level);
    Rest(board);
    Board reference;
    Fill(reference, Level);
    Rest(reference);
    reference.BeginRotation(true);
    Rest(reference);

    board.BeginRotation(true);
    // A turn covers 1.2 quarter turns a second, so 20 frames bring it to 0.4 of the way and the
    // record is taken in mid-turn.
    for (int i = 0; i < 20; ++i)
        board.Advance(Frame);
    ASSERT_EQ(board.GetState(), GameState::StateRotating);
    history.Record(board);
    Fill(board, Level);
    // The restarted level has to come to rest first, because undo is judged by the board as it is
    // now, not by the recorded one.
    Rest(board);
    ASSERT_TRUE(history.Undo(board));
    EXPECT_EQ(board.GetState(), GameState::StateRotating);
    Rest(board);
    EXPECT_EQ(Describe(board), Describe(reference));
}

} // namespace
