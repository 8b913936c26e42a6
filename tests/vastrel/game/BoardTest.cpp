/*
 * Plays small hand-drawn levels in steps of 1/60 s and checks how blocks fall and leave the board,
 * how the score and its shown value move, how turns carry the cells, and when a level counts as
 * won or lost. A board is filled, then advanced until a condition holds or for a set number of
 * frames, and its state is read directly. Pointers to blocks and cells are held across frames to
 * follow one of them as it moves. Tests built on the board fixture also fail if anything was
 * logged.
 */
#include "game/Board.h"
#include "LogCapture.h"
#include "frame/Math.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Game;

namespace
{

constexpr float Frame = 1.0f / 60.0f;

// Fills a board from rows drawn top row first, in the level characters: ' ' hole, '.' open,
// '0' wall, '*' yellow cell, 'S' stone, 'P' plate. Rows may be shorter than twelve (holes follow);
// missing rows at the top are holes.
void Fill(Board& board, const std::vector<std::string>& rows)
{
    board.Clear();
    const int top = static_cast<int>(rows.size()) - 1;
    for (int r = 0; r <= top; ++r)
    {
        // For the rows {"S", "*"} top is 1, so the stone lands at (0, 1), directly above the
        // yellow cell at (0, 0).
        const int y = top - r;
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x)
        {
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

// Advances frame by frame until the condition holds; returns the frames taken, or -1 past the limit.
int RunUntil(Board& board, const std::function<bool()>& done, int limit = 6000)
{
    // The board is stepped before the condition is first tested, so a condition that already holds
    // is reported as frame 1. The result is therefore never 0, and callers check for a value above
    // 0.
    for (int frame = 1; frame <= limit; ++frame)
    {
        board.Advance(Frame);
        if (done())
            return frame;
    }
    return -1;
}

void Advance(Board& board, int frames)
{
    for (int i = 0; i < frames; ++i)
        board.Advance(Frame);
}

std::vector<std::u16string> PopupTexts(const Board& board)
{
    std::vector<std::u16string> texts;
    for (const auto& popup : board.GetPopups())
        texts.push_back(popup->Text);
    return texts;
}

// Records every popup text as it appears.
struct PopupLog
{
    // Keeps the texts after their popups have gone, so a test can check the whole sequence at the
    // end.
    std::vector<std::u16string> seen;
    std::size_t last = 0;
    void Update(const Board& board)
    {
        // Popups are only ever appended, and removed from the front once they are old.
        const auto texts = PopupTexts(board);
        // The new texts are the last size - last entries: with one counted before and two present
        // now, the second is added.
        if (texts.size() > last)
            seen.insert(seen.end(), texts.end() - (texts.size() - last), texts.end());
        // Also set when old popups have gone, so that the next one to appear is measured against
        // the shorter list.
        last = texts.size();
    }
};

class BoardTest : public testing::Test
{
protected:
    TestSupport::LogCapture log;
    Board board;

    void SetUp() override { Engine::SeedRandom(7); }
    void TearDown() override { EXPECT_EQ(log.Body(), "") << "the board reported a failure"; }
};

TEST_F(BoardTest, StoneAboveAHoleIsLostInMoveZero)
{
    Fill(board, {"   S", "    "});
    ASSERT_EQ(board.GetStonesLeft(), 1);
    // The stone starts to fall as soon as the board advances, without any turn, so its loss
    // belongs to move 0.
    ASSERT_GT(RunUntil(board, [&] { return board.GetStonesLeft() == 0; }), 0);
    EXPECT_EQ(board.GetMoves(), 0);
    EXPECT_EQ(board.GetScore(), -15.0f);
    ASSERT_EQ(board.GetLostBlocks().size(), 1u);
    EXPECT_EQ(PopupTexts(board), std::vector<std::u16string>{u"-15"});

    // The loss is scored at once, but the result is held back until the effects are over and the
    // shown score has caught up, so IsLost is read after this wait.
    ASSERT_GT(RunUntil(board, [&] { return board.EffectsDone(); }), 0);
    EXPECT_NEAR(board.GetShownScore(), -15.0f, 0.25f);
    EXPECT_TRUE(board.IsLost());
    EXPECT_FALSE(board.IsWon());
}

TEST_F(BoardTest, CollectedStonesScoreByTheirRankWithinAMove)
{
    // Two stones drop into the yellow cell now; the third reaches it only after a
    // counter-clockwise turn, which brings row 0 up as the right-hand column.
    Fill(board, {"     S", "     S", "     *..S"});
    PopupLog popups;
    ASSERT_GT(RunUntil(board,
                       [&]
                       {
                           // Called inside the condition so that it runs on each frame; the log
                           // works from the change in the number of popups between calls.
                           popups.Update(board);
                           return board.GetStonesLeft() == 1 && board.IsSettled();
                       }),
              0);
    EXPECT_EQ(popups.seen, (std::vector<std::u16string>{u"+15", u"+30"}));
    EXPECT_EQ(board.GetScore(), 45.0f);

    // This turn takes (x, 0) to (11, x): the yellow cell goes to (11, 5) and the stone from (8, 0)
    // to (11, 8), with two open cells between them. The turn starts a new move, so the rank begins
    // again and the stone earns 15, not 45, which makes 45 + 15 = 60.
    board.BeginRotation(false);
    ASSERT_GT(RunUntil(board,
                       [&]
                       {
                           popups.Update(board);
                           return board.GetStonesLeft() == 0;
                       }),
              0);
    EXPECT_EQ(popups.seen, (std::vector<std::u16string>{u"+15", u"+30", u"+15"}));
    EXPECT_EQ(board.GetScore(), 60.0f);
    EXPECT_EQ(board.GetMoves(), 1);
    ASSERT_GT(RunUntil(board, [&] { return board.IsWon(); }), 0);
    EXPECT_NEAR(board.GetShownScore(), 60.0f, 0.25f);
}

TEST_F(BoardTest, StonesLostInOneMoveCostByTheirRank)
{
    Fill(board, {"     S", "     S", "      "});
    PopupLog popups;
    ASSERT_GT(RunUntil(board,
                       [&]
                       {
                           popups.Update(board);
                           return board.GetStonesLeft() == 0;
                       }),
              0);
    EXPECT_EQ(popups.seen, (std::vector<std::u16string>{u"-15", u"-30"}));
    // The first stone lost in a move costs 15 and the second 30, so together they cost 45.
    EXPECT_EQ(board.GetScore(), -45.0f);
}

TEST_F(BoardTest, PlateFillsAHoleAndAStonePassesThroughItLater)
{
    // Column 5 holds, from the top, a stone, a plate, a hole and a wall. The plate drops one cell
    // into the hole at (5, 1), and the stone later drops two cells into the same place, now open,
    // where the wall stops it.
    Fill(board, {"     S", "     P", "      ", "     0"});
    ASSERT_GT(RunUntil(board, [&] { return board.GetPlatesLeft() == 0; }), 0);
    // The plate leaves the plate count and opens the cell in the frame it arrives. What is left in
    // this list is the plate still fading on screen.
    EXPECT_EQ(board.GetFillingPlates().size(), 1u);
    EXPECT_EQ(board.CellAt(5, 1).Kind, CellKind::Open);

    ASSERT_GT(RunUntil(board, [&] { return board.IsSettled() && board.GetFillingPlates().empty(); }), 0);
    EXPECT_EQ(board.GetStonesLeft(), 1);
    EXPECT_EQ(board.GetScore(), 0.0f);
    const Cell& filled = board.CellAt(5, 1);
    ASSERT_NE(filled.CurrentBlock, nullptr);
    EXPECT_EQ(filled.CurrentBlock->Kind, BlockKind::Stone);
    EXPECT_EQ(filled.CurrentBlock->State, BlockState::Resting);
    // The position of a block on the board is an offset from its cell, so (0, 0) means exactly in
    // place, whichever cell that is.
    EXPECT_EQ(filled.CurrentBlock->Position, Engine::Vector(0.0f, 0.0f));
}

TEST_F(BoardTest, PlateRestingOnTheYellowCellBlocksIt)
{
    Fill(board, {"     S", "     P", "     *"});
    ASSERT_GT(RunUntil(board, [&] { return board.IsSettled(); }), 0);
    // Two more seconds after the board has settled, to show that the yellow cell does not take the
    // plate, or the stone above it, later on.
    Advance(board, 120);
    EXPECT_EQ(board.GetStonesLeft(), 1);
    EXPECT_EQ(board.GetPlatesLeft(), 1);
    EXPECT_EQ(board.GetScore(), 0.0f);
    ASSERT_NE(board.CellAt(5, 0).CurrentBlock, nullptr);
    EXPECT_EQ(board.CellAt(5, 0).CurrentBlock->Kind, BlockKind::Plate);
    EXPECT_EQ(board.CellAt(5, 0).Kind, CellKind::Target);
    ASSERT_NE(board.CellAt(5, 1).CurrentBlock, nullptr);
    EXPECT_EQ(board.CellAt(5, 1).CurrentBlock->Kind, BlockKind::Stone);
    EXPECT_TRUE(board.GetCollectedBlocks().empty());
}

TEST_F(BoardTest, BlocksOnRowZeroNeverFall)
{
    Fill(board, {"S P"});
    Advance(board, 600);
    EXPECT_TRUE(board.IsSettled());
    EXPECT_EQ(board.CellAt(0, 0).CurrentBlock->State, BlockState::Resting);
    EXPECT_EQ(board.CellAt(2, 0).CurrentBlock->State, BlockState::Resting);
    EXPECT_EQ(board.GetStonesLeft(), 1);
    EXPECT_EQ(board.GetPlatesLeft(), 1);
    EXPECT_TRUE(board.GetPopups().empty());
}

TEST_F(BoardTest, StackedStonesStartFallingOneSeventhOfASecondApart)
{
    Fill(board, {"  S", "  S", "  S", "  .", "  .", "  .", "  .", "  .", "  .", "  .", "  .", "  0"});
    // Lowest stone first, since a stone can start only after the one below it has made room.
    std::vector<const Block*> column = {board.CellAt(2, 9).CurrentBlock, board.CellAt(2, 10).CurrentBlock,
                                        board.CellAt(2, 11).CurrentBlock};
    // A value of -1 marks a stone that has not started. A real start time is above 0, because time
    // is moved on before the stones are looked at.
    std::vector<float> started(3, -1.0f);
    float time = 0.0f;
    RunUntil(board,
             [&]
             {
                 time += Frame;
                 for (int i = 0; i < 3; ++i)
                 {
                     if (started[i] < 0.0f && column[i]->State == BlockState::Falling)
                         started[i] = time;
                 }
                 return started[2] >= 0.0f;
             });
    ASSERT_GE(started[0], 0.0f);
    ASSERT_GE(started[2], 0.0f);
    EXPECT_GE(started[1] - started[0], 1.0f / 7.0f);
    EXPECT_GE(started[2] - started[1], 1.0f / 7.0f);
    // A seventh of a second is about 8.57 frames and a start is seen only at whole frames, so a
    // gap of 9 or 10 frames passes and one of 11 fails.
    EXPECT_LT(started[2] - started[1], 1.0f / 7.0f + 2 * Frame);
}

TEST_F(BoardTest, FallingBlockKeepsAcceleratingUntilItStops)
{
    Fill(board, {"    S", "    .", "    .", "    .", "    .", "    .", "    .", "    .", "    .", "    .",
                 "    .", "    ."});
    const Block* stone = board.CellAt(4, 11).CurrentBlock;
    float previous = 0.0f;
    int cellsPassed = 0;
    const Cell* lastCell = stone->CurrentCell;
    const int frames = RunUntil(board,
                                [&]
                                {
                                    if (stone->State == BlockState::Falling)
                                    {
                                        // Falling speed is negative, so faster means a smaller
                                        // value. The check runs in each falling frame, including
                                        // those that cross into another cell, so a crossing must
                                        // not reset or hold the speed.
                                        EXPECT_LT(stone->Velocity.y, previous);
                                        previous = stone->Velocity.y;
                                        if (stone->CurrentCell != lastCell)
                                        {
                                            ++cellsPassed;
                                            lastCell = stone->CurrentCell;
                                        }
                                    }
                                    // The stone is also resting before it starts, so a speed
                                    // already seen is what tells the rest after the fall from the
                                    // one before it.
                                    return stone->State == BlockState::Resting && previous != 0.0f;
                                });
    ASSERT_GT(frames, 0);
    // The stone enters rows 10 down to 0, which is 11 cells. Crossings are counted only while it
    // is falling, so it has to enter the bottom cell before the frame that stops it.
    EXPECT_EQ(cellsPassed, 11);
    EXPECT_LT(previous, -75.0f * 3);
    EXPECT_EQ(stone->Velocity.y, 0.0f);
    EXPECT_EQ(stone->CurrentCell, &board.CellAt(4, 0));
}

TEST_F(BoardTest, SettledTurnsTrueOneFrameAfterTheLastBlockStops)
{
    Fill(board, {"S", "."});
    const Block* stone = board.CellAt(0, 1).CurrentBlock;
    board.Advance(Frame);
    ASSERT_EQ(stone->State, BlockState::Falling);
    ASSERT_FALSE(board.IsSettled());
    ASSERT_GT(RunUntil(board, [&] { return stone->State == BlockState::Resting; }), 0);
    // IsSettled reflects what the last pass found on its way, so a block seen moving keeps it
    // false until another pass finds nothing moving.
    EXPECT_FALSE(board.IsSettled()) << "a block that stopped in this pass still counts as moving";
    board.Advance(Frame);
    EXPECT_TRUE(board.IsSettled());
}

TEST_F(BoardTest, RotationCanBeginAgainRightAfterATurnCompletes)
{
    Fill(board, {"S"});
    ASSERT_TRUE(board.IsSettled());
    board.BeginRotation(true);
    const int frames = RunUntil(board, [&] { return board.GetState() == GameState::StateNormal; });
    // 1/1.2 s is about 0.833 s, or 50 steps of 1/60 s; the state is back to normal on the step
    // after those.
    EXPECT_EQ(frames, 51) << "a quarter turn takes 1/1.2 s";
    EXPECT_TRUE(board.IsSettled());
    EXPECT_EQ(board.GetRotation(), 0.0f);
    // No step lies between the two turns. The stone is now at (0, 11) with holes below it, yet the
    // next turn is accepted before it falls, and its move is counted at once.
    board.BeginRotation(true);
    EXPECT_EQ(board.GetState(), GameState::StateRotating);
    EXPECT_EQ(board.GetMoves(), 2);
}

struct ZeroScoreCase
{
    const char* name;
    std::vector<std::string> rows;
    bool won;
};

void PrintTo(const ZeroScoreCase& c, std::ostream* out)
{
    *out << c.name;
}

// BoardTest supplies the board and the log check. WithParamInterface adds GetParam without
// bringing in a second testing::Test base, as TestWithParam would.
class BoardZeroScoreTest : public BoardTest, public testing::WithParamInterface<ZeroScoreCase>
{
};

TEST_P(BoardZeroScoreTest, ScoreOfZeroIsDecidedByTheShownScore)
{
    Fill(board, GetParam().rows);
    // The level is decided when the last stone leaves, while the shown score is still on its way
    // to 0. The side it comes from already settles the result.
    ASSERT_GT(RunUntil(board, [&] { return board.IsDecided(); }), 0);
    // The win is known, and saved, from the frame the last stone leaves: it must agree with the
    // result judged once the score has been counted.
    EXPECT_EQ(board.IsWinDecided(), GetParam().won) << "as the last stone leaves";
    ASSERT_GT(RunUntil(board, [&] { return board.IsWon() || board.IsLost(); }), 0);
    EXPECT_EQ(board.GetScore(), 0.0f);
    EXPECT_EQ(board.IsWon(), GetParam().won);
    EXPECT_EQ(board.IsLost(), !GetParam().won);
    EXPECT_EQ(board.IsWinDecided(), GetParam().won);
}

// A frame of over half a second (the program stalled, the window dragged) moves the shown score
// onto the score, never past it: past it, a score of 0 would end on the other side of zero.
TEST_P(BoardZeroScoreTest, ALongFrameNeverCarriesTheShownScorePastTheScore)
{
    Fill(board, GetParam().rows);
    ASSERT_GT(RunUntil(board, [&] { return board.IsDecided(); }), 0);
    const bool decided = board.IsWinDecided();
    const float before = board.GetShownScore();
    board.Advance(0.8f);
    // These two bounds cover both directions around the score of 0: a shown score of 9 must end
    // between 0 and 9, and one of -9 between -9 and 0.
    EXPECT_LE(std::min(before, 0.0f), board.GetShownScore()) << "from " << before;
    EXPECT_LE(board.GetShownScore(), std::max(before, 0.0f)) << "from " << before;
    ASSERT_GT(RunUntil(board, [&] { return board.IsWon() || board.IsLost(); }), 0);
    EXPECT_EQ(board.IsWon(), decided);
}

// In the first case the stone at (5, 1) drops straight into the yellow cell for +15, and the one
// at (0, 7) falls through five open cells into the hole at (0, 1) for -15. The second case swaps
// the two ends, so the score goes to -15 first and then back to 0. A zero reached from above wins
// and one reached from below loses.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardZeroScoreTest,
    testing::Values(
        // Collected at once, lost after a long fall: the shown score comes down to 0.
        ZeroScoreCase{"ReachedFromAbove", {"S", ".", ".", ".", ".", ".", "     S", "     *"}, true},
        // Lost at once, collected after a long fall: the shown score comes up to 0.
        ZeroScoreCase{"ReachedFromBelow", {"S", ".", ".", ".", ".", ".", "*    S", "      "}, false}),
    [](const testing::TestParamInfo<ZeroScoreCase>& tested) { return tested.param.name; });

TEST_F(BoardTest, ResultWaitsForEveryEffectAndTheShownScore)
{
    Fill(board, {"S", "*"});
    bool sawListsEmptyButScoreBehind = false;
    ASSERT_GT(RunUntil(board,
                       [&]
                       {
                           const bool listsEmpty =
                               board.GetPopups().empty() && board.GetFillingPlates().empty() &&
                               board.GetLostBlocks().empty() && board.GetCollectedBlocks().empty();
                           // The shown score counts as caught up within a quarter of a point; it
                           // does not have to equal the score.
                           const bool caughtUp = std::abs(board.GetScore() - board.GetShownScore()) < 0.25f;
                           const bool expected = listsEmpty && caughtUp && board.GetStonesLeft() == 0;
                           EXPECT_EQ(board.IsWon(), expected);
                           EXPECT_FALSE(board.IsLost());
                           if (listsEmpty && !caughtUp)
                               sawListsEmptyButScoreBehind = true;
                           return board.IsWon();
                       }),
              0);
    // Guards the test itself: unless some frame had empty lists and a score still being counted,
    // the score condition would not have been put to the test.
    EXPECT_TRUE(sawListsEmptyButScoreBehind);
}

struct CornerCase
{
    bool clockwise;
    Engine::Point from;
    Engine::Point to;
};

// A clockwise turn takes (x, y) to (y, 11 - x) and a counter-clockwise one takes it to (11 - y,
// x). So (0, 11) goes to (11, 11) clockwise and to (0, 0) the other way.
TEST_F(BoardTest, CornersTurnWithTheField)
{
    const CornerCase cases[] = {
        {true, {0, 11}, {11, 11}},  {true, {11, 11}, {11, 0}},  {true, {11, 0}, {0, 0}},
        {true, {0, 0}, {0, 11}},    {false, {0, 11}, {0, 0}},   {false, {0, 0}, {11, 0}},
        {false, {11, 0}, {11, 11}}, {false, {11, 11}, {0, 11}},
    };
    for (const CornerCase& c : cases)
    {
        // Without rows top is -1 and the loop in Fill does not run, so this just clears what the
        // previous case left.
        Fill(board, {});
        board.SetCell(c.from.x, c.from.y, CellKind::Wall);
        // Holds the cell itself, not its coordinates. A turn gives the cells new places in the
        // grid, so the same cell is found at another index afterwards and its address shows where
        // it went.
        const Cell* moved = &board.CellAt(c.from.x, c.from.y);
        board.BeginRotation(c.clockwise);
        Advance(board, 25);
        EXPECT_GT(moved->DrawPosition.x + moved->DrawPosition.y, -1.0f);
        ASSERT_GT(RunUntil(board, [&] { return board.GetState() == GameState::StateNormal; }), 0);
        EXPECT_EQ(&board.CellAt(c.to.x, c.to.y), moved) << c.clockwise << " " << c.from.x << "," << c.from.y;
        EXPECT_EQ(moved->Position, c.to);
        EXPECT_EQ(board.CellAt(c.to.x, c.to.y).Kind, CellKind::Wall);
    }
}

TEST_F(BoardTest, TurnCarriesBlocksAndKeepsEveryCellAtItsPlace)
{
    // A stone held on row 0 goes to the left column, top row, in a clockwise turn, then falls.
    Fill(board, {"", "", "", "", "", "", "", "", "", "", "", "   S......."});
    // The stone goes from (3, 0) to (0, 8), and the seven open cells beside it become (0, 7) down
    // to (0, 1). The cell that arrives at (0, 0) is a hole, so the stone falls the whole way and
    // is lost there for -15.
    const Block* stone = board.CellAt(3, 0).CurrentBlock;
    board.BeginRotation(true);
    Advance(board, 25);
    // After 25 frames the turn is at 25 / 60 * 1.2 = 0.5. The cell is still found under its old
    // index, which changes only when the turn completes; until then just its draw position moves.
    EXPECT_GT(board.CellAt(3, 0).DrawPosition.x, 0.0f);
    EXPECT_LT(board.CellAt(3, 0).DrawPosition.x, 3.0f) << "half way between (3, 0) and (0, 8)";
    ASSERT_GT(RunUntil(board, [&] { return board.GetState() == GameState::StateNormal; }), 0);
    EXPECT_EQ(stone->CurrentCell, &board.CellAt(0, 8));
    for (int x = 0; x < Board::Size; ++x)
        for (int y = 0; y < Board::Size; ++y)
            EXPECT_EQ(board.CellAt(x, y).Position, Engine::Point(x, y));
    ASSERT_GT(RunUntil(board, [&] { return board.GetStonesLeft() == 0; }), 0) << "it falls down the column";
    EXPECT_EQ(board.GetScore(), -15.0f);
}

TEST_F(BoardTest, HintFreezesEverything)
{
    // The stone at (3, 1) is lost almost at once and leaves a popup, a shrinking stone and a shown
    // score on the move. The one at (0, 5) has three open cells to fall through, so it is still on
    // its way when the hint opens and each thing checked below was in motion.
    Fill(board, {"S", ".", ".", ".", "   S", "    "});
    const Block* falling = board.CellAt(0, 5).CurrentBlock;
    ASSERT_GT(RunUntil(board, [&] { return !board.GetPopups().empty(); }), 0);
    ASSERT_EQ(falling->State, BlockState::Falling);

    board.SetState(GameState::StateHint);
    const Engine::Vector position = falling->Position;
    const float shown = board.GetShownScore();
    const float progress = board.GetPopups().front()->Progress;
    const float lostScale = board.OldestLostScale();
    Advance(board, 300);
    EXPECT_EQ(falling->Position, position);
    EXPECT_EQ(board.GetShownScore(), shown);
    EXPECT_EQ(board.GetPopups().front()->Progress, progress);
    EXPECT_EQ(board.OldestLostScale(), lostScale);

    board.SetState(GameState::StateNormal);
    board.Advance(Frame);
    EXPECT_NE(falling->Position, position);
}

TEST_F(BoardTest, RotationInterruptedByAHintIsAbandoned)
{
    Fill(board, {"0"});
    const Cell* corner = &board.CellAt(0, 0);
    board.BeginRotation(true);
    Advance(board, 20);
    // Leaving the rotating state drops the turn without moving a cell. The move was counted when
    // the turn began and is not given back.
    board.SetState(GameState::StateHint);
    Advance(board, 100);
    EXPECT_EQ(&board.CellAt(0, 0), corner);
    board.SetState(GameState::StateNormal);
    Advance(board, 100);
    EXPECT_EQ(&board.CellAt(0, 0), corner) << "the cells keep their places";
    EXPECT_EQ(board.GetRotation(), 0.0f);
    EXPECT_EQ(board.GetMoves(), 1);

    board.BeginRotation(true);
    // The full 51 frames show that the new turn starts from zero and does not go on from the 20
    // frames already spent on the dropped one.
    EXPECT_EQ(RunUntil(board, [&] { return board.GetState() == GameState::StateNormal; }), 51);
    EXPECT_EQ(&board.CellAt(0, 11), corner);
}

TEST_F(BoardTest, ClearEmptiesEverything)
{
    Fill(board, {"S", "P", "", "*"});
    Advance(board, 30);
    // Clear is called in the middle of a turn with the win flag set, so the state, the flag and
    // the move count have all left their starting values and must be put back.
    board.BeginRotation(true);
    board.SetWinShown(true);
    Advance(board, 5);
    board.Clear();
    EXPECT_TRUE(board.GetBlocks().empty());
    EXPECT_TRUE(board.GetPopups().empty());
    EXPECT_TRUE(board.GetLostBlocks().empty());
    EXPECT_EQ(board.GetMoves(), 0);
    EXPECT_EQ(board.GetStonesLeft(), 0);
    EXPECT_EQ(board.GetPlatesLeft(), 0);
    EXPECT_EQ(board.GetState(), GameState::StateNormal);
    EXPECT_TRUE(board.IsSettled());
    EXPECT_FALSE(board.IsWinShown());
    for (int x = 0; x < Board::Size; ++x)
        for (int y = 0; y < Board::Size; ++y)
        {
            EXPECT_EQ(board.CellAt(x, y).Kind, CellKind::Hole);
            EXPECT_EQ(board.CellAt(x, y).CurrentBlock, nullptr);
            EXPECT_EQ(board.CellAt(x, y).Readiness, 1.0f);
        }
}

// The three ways of leaving the board, frame by frame: a lost stone drifts on at the speed it had,
// spins and shrinks by 1.5 a second; a plate that fills a hole fades by 4 a second; a collected
// stone spins twice as fast, grows by half a second and fades by 3 a second. Each record goes when
// its scale or alpha reaches exactly 0; a stone's score text rises from the centre of its cell.
struct LeavingCase
{
    const char* name;
    std::vector<std::string> rows; // the block at (3, 1) falls into the cell (3, 0)
    BlockState state;
    // A pointer to the getter, so that one test body can read whichever of the three lists a case
    // is about.
    const Board::BlockList& (Board::*list)() const;
    float alphaRate; // per second
    float scaleRate;
    float spinFactor; // the angle turns by spinFactor * spin a second
    // Follows from the rate that runs out first: scale at 1.5 a second lasts 2/3 s or 40 frames,
    // alpha at 4 a second 15 frames, and alpha at 3 a second 20 frames.
    int frames;       // on screen, at 60 frames a second
    const char16_t* popup;
};

TEST_F(BoardTest, LeavingBlocksFadeShrinkAndGrowAtTheirRates)
{
    const LeavingCase cases[] = {
        {"lost", {"   S", ""}, BlockState::Lost, &Board::GetLostBlocks, 0.0f, -1.5f, 1.0f, 40, u"-15"},
        {"filling",
         {"   P", ""},
         BlockState::Filling,
         &Board::GetFillingPlates,
         -4.0f,
         0.0f,
         0.0f,
         15,
         nullptr},
        {"collected",
         {"   S", "   *"},
         BlockState::Collected,
         &Board::GetCollectedBlocks,
         -3.0f,
         0.5f,
         2.0f,
         20,
         u"+15"},
    };
    for (const LeavingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fill(board, c.rows);
        const Board::BlockList& list = (board.*c.list)();
        ASSERT_GT(RunUntil(board, [&] { return !list.empty(); }), 0);
        ASSERT_EQ(list.size(), 1u);
        // Points into the entry owned by the list, so it may be used only while that entry is
        // there. The loop below tests the list after each step before it reads the block again.
        const Block* block = list.front().get();
        EXPECT_EQ(block->State, c.state);
        EXPECT_EQ(block->CurrentCell, nullptr);
        EXPECT_EQ(block->Alpha, 1.0f);
        EXPECT_EQ(block->Scale, 1.0f);
        EXPECT_EQ(block->Angle, 0.0f);
        EXPECT_EQ(board.CellAt(3, 0).CurrentBlock, nullptr);
        // An absolute board position: the cell's corner, and a lost stone where its fall took it.
        EXPECT_EQ(block->Position.x, 120.0f);
        if (c.state == BlockState::Lost)
        {
            EXPECT_LE(block->Position.y, 0.0f);
            EXPECT_GT(block->Position.y, -15.0f);
            EXPECT_LT(block->Velocity.y, -75.0f);
            EXPECT_EQ(block->Direction, Engine::Point(0, -1)) << "the tumble is drawn along the fall";
        }
        else
        {
            EXPECT_EQ(block->Position.y, 0.0f);
        }
        if (c.popup == nullptr)
        {
            EXPECT_TRUE(board.GetPopups().empty());
            EXPECT_EQ(board.CellAt(3, 0).Kind, CellKind::Open) << "the hole is filled";
        }
        else
        {
            ASSERT_EQ(board.GetPopups().size(), 1u);
            const ScorePopup& popup = *board.GetPopups().front();
            EXPECT_EQ(popup.Text, c.popup);
            // Column 3 starts at x 120, so a cell is 40 wide and its centre lies 20 in from the
            // corner. The text of the collected stone at (120, 0) therefore starts at (140, 20).
            EXPECT_EQ(popup.Position, Engine::Vector(block->Position.x + 20.0f, block->Position.y + 20.0f));
            EXPECT_EQ(popup.Progress, 0.0f) << "made after this frame's popups were animated";
            EXPECT_GE(block->Spin, -90.0f);
            EXPECT_LE(block->Spin, 90.0f);
        }

        int frames = 0;
        while (!list.empty() && frames < 1000)
        {
            // A copy, not a reference, because the step changes the block in place and the checks
            // need the values from before it.
            const Block before = *block;
            board.Advance(Frame);
            ++frames;
            if (list.empty())
                break;
            // The value stops at 0 instead of going below it, which is what lets the record be
            // removed on an exact comparison with 0.
            EXPECT_NEAR(block->Alpha, std::max(0.0f, before.Alpha + c.alphaRate * Frame), 1e-5f) << frames;
            EXPECT_NEAR(block->Scale, std::max(0.0f, before.Scale + c.scaleRate * Frame), 1e-5f) << frames;
            EXPECT_NEAR(block->Angle, before.Angle + c.spinFactor * block->Spin * Frame, 1e-3f) << frames;
            // Only a lost stone moves on, at the speed it had; the others stay on their cell.
            const float drift = c.state == BlockState::Lost ? Frame : 0.0f;
            EXPECT_EQ(block->Velocity, before.Velocity) << "no acceleration once off the board";
            EXPECT_NEAR(block->Position.x, before.Position.x + before.Velocity.x * drift, 1e-4f);
            EXPECT_NEAR(block->Position.y, before.Position.y + before.Velocity.y * drift, 1e-4f);
        }
        // One frame of tolerance, because adding up steps of 1/60 s in floats can reach the end a
        // frame early or late.
        EXPECT_NEAR(frames, c.frames, 1);
    }
}

// Nothing else left to wait for, a lost stone or a fading plate still on screen keeps the level
// from being won, and the level is won in the frame it goes.
TEST_F(BoardTest, LevelIsNotWonWhileALostStoneOrAFadingPlateIsOnScreen)
{
    // A plate and no stone: won at once, until the plate drops into the hole.
    Fill(board, {"   P", ""});
    EXPECT_TRUE(board.IsWon());
    ASSERT_GT(RunUntil(board, [&] { return !board.GetFillingPlates().empty(); }), 0);
    int fading = 0;
    while (!board.GetFillingPlates().empty())
    {
        EXPECT_FALSE(board.IsWon());
        EXPECT_FALSE(board.EffectsDone());
        board.Advance(Frame);
        ASSERT_LT(++fading, 100);
    }
    EXPECT_TRUE(board.IsWon());

    // Two stones collected (45) and one lost (-15): once the shown score has caught up with 30 and
    // the score texts are gone, the shrinking stone alone holds the win back.
    Fill(board, {"   S", "   .", "S  .", "S  .", "*"});
    // The stones in column 0 sit right above the yellow cell and earn 15 + 30. The one at (3, 4)
    // falls through three open cells into a hole and costs 15, since lost stones are ranked apart
    // from collected ones: 45 - 15 = 30.
    ASSERT_GT(RunUntil(board, [&] { return board.GetStonesLeft() == 0; }), 0);
    ASSERT_EQ(board.GetLostBlocks().size(), 1u);
    // The half-second step below shrinks the stone by 0.75, so it needs more than 0.75 left now to
    // be still on screen afterwards. The same step takes 1.5 off the alpha of the collected
    // stones, which is enough to remove them.
    ASSERT_GT(board.OldestLostScale(), 0.8f) << "the stone was lost last";
    board.Advance(0.5f); // the shown score takes the whole way in one step of half a second
    // Removed by hand because a score text lasts 1.5 s, longer than the 2/3 s of the lost stone,
    // and would otherwise be what holds the win back.
    board.GetPopups().clear();
    ASSERT_EQ(board.GetScore(), 30.0f);
    ASSERT_LT(std::abs(board.GetShownScore() - 30.0f), 0.25f);
    ASSERT_TRUE(board.GetCollectedBlocks().empty());
    ASSERT_EQ(board.GetLostBlocks().size(), 1u);
    while (!board.GetLostBlocks().empty())
    {
        EXPECT_FALSE(board.IsWon());
        EXPECT_FALSE(board.IsLost());
        board.Advance(Frame);
        // The counter runs on from the plate's loop above, which is why its limit is higher here.
        ASSERT_LT(++fading, 200);
    }
    EXPECT_TRUE(board.IsWon());
}

TEST(ScorePopup, GrowsWobblesShrinksAndEndsAtExactlyZero)
{
    ScorePopup popup;
    float maxAngle = 0.0f;
    int frames = 0;
    do
    {
        popup.Animate(Frame);
        ++frames;
        maxAngle = std::max(maxAngle, std::abs(popup.Angle));
        EXPECT_EQ(popup.Alpha, popup.Scale);
        EXPECT_EQ(popup.Offset.x, 0.0f);
        // Tested within a small margin, since adding up float steps need not give exactly 0.5. At
        // that point of its course the text must be at full size.
        if (std::abs(popup.Progress - 0.5f) < 0.005f)
        {
            EXPECT_EQ(popup.Scale, 1.0f);
        }
    } while (popup.Alpha != 0.0f && frames < 1000);
    EXPECT_EQ(frames, 90);
    // The swing is sampled once a frame and can miss its peak, so the largest angle seen may
    // differ a little from 10.
    EXPECT_NEAR(maxAngle, 10.0f, 0.2f);
    // A rise of 45 over 90 frames, or 1.5 s, is 30 a second on average.
    EXPECT_FLOAT_EQ(popup.Offset.y, 45.0f);
}

} // namespace
