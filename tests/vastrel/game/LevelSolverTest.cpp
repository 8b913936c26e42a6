#include "game/LevelSolver.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

std::string Blank()
{
    return std::string(12, ' ');
}

// A level of holes with the given bottom rows (row 1, then row 0).
std::string Level(const std::string& id, const std::string& row1, const std::string& row0)
{
    std::string xml = "  <Level id=\"" + id + "\" name=\"Уровень " + id + "\">\n";
    for (int row = 0; row < 10; ++row)
        xml += "    <Line v=\"" + Blank() + "\"/>\n";
    return xml + "    <Line v=\"" + row1 + "\"/>\n    <Line v=\"" + row0 + "\"/>\n  </Level>\n";
}

class LevelSolverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "01": a stone falls into the yellow cell at the start (+15); the stone on the bottom
        // edge falls into a hole at the first rotation either way (-15): 0, reached from above.
        // "02": a stone falls into a hole at the start (-15); the other is collected at the first
        // rotation (+15): 0, reached from below, which is a lost level.
        // "03": one stone, collected only by turning clockwise and then counter-clockwise.
        folder.Write("Levels.xml", "<Levels>\n" + Level("01", "  S         ", "  *  S      ") +
                                       Level("02", "  S         ", "    *S*     ") +
                                       "  <Level id=\"03\" name=\"Угол\">\n"
                                       "    <Line v=\"000000000000\"/>\n"
                                       "    <Line v=\"0.........00\"/>\n"
                                       "    <Line v=\"0..........0\"/>\n"
                                       "    <Line v=\"0..........0\"/>\n"
                                       "    <Line v=\"0..........0\"/>\n"
                                       "    <Line v=\"0..........0\"/>\n"
                                       "    <Line v=\"0..........0\"/>\n"
                                       "    <Line v=\"0..........0\"/>\n"
                                       "    <Line v=\"0..........0\"/>\n"
                                       "    <Line v=\"0.........*0\"/>\n"
                                       "    <Line v=\"0S.........0\"/>\n"
                                       "    <Line v=\"000000000000\"/>\n"
                                       "  </Level>\n"
                                       "</Levels>\n");
    }

    std::string Catalog() const { return folder.File("Levels.xml"); }

    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
};

TEST_F(LevelSolverTest, ScoreOfZeroIsAWinOnlyWhenReachedFromAbove)
{
    Game::LevelSolver solver(Catalog());

    const Game::LevelReport fromAbove = solver.Solve("01");
    EXPECT_EQ(fromAbove.status, Game::LevelReport::Status::Winnable);
    EXPECT_EQ(fromAbove.fewestRotations, 1);
    EXPECT_EQ(fromAbove.bestScore, 0);
    EXPECT_EQ(fromAbove.line, "L");
    EXPECT_EQ(fromAbove.name, "Уровень 01");
    EXPECT_TRUE(fromAbove.exhausted);

    const Game::LevelReport fromBelow = solver.Solve("02");
    EXPECT_EQ(fromBelow.status, Game::LevelReport::Status::NotWinnable);
    EXPECT_TRUE(fromBelow.finished);
    EXPECT_EQ(fromBelow.bestScore, 0);
    EXPECT_EQ(fromBelow.fewestRotations, -1);
    EXPECT_TRUE(solver.IsWinningLine("01", "L"));
    EXPECT_FALSE(solver.IsWinningLine("02", "L"));

    EXPECT_EQ(solver.Solve("04").status, Game::LevelReport::Status::Missing);
}

TEST_F(LevelSolverTest, FindsTheShortestLineAndHonoursTheAllowedTurns)
{
    // The stone travels right along the floor (clockwise), then up into the yellow cell (clockwise
    // again). Turning only counter-clockwise it circles the room and the wall under the top-right
    // corner keeps it from the yellow cell.
    const Game::LevelReport both = Game::LevelSolver(Catalog()).Solve("03");
    ASSERT_EQ(both.status, Game::LevelReport::Status::Winnable);
    EXPECT_EQ(both.line, "LL");
    EXPECT_EQ(both.bestScore, 15);

    Game::LevelSolver::Options options;
    options.clockwise = false;
    const Game::LevelReport counterClockwise = Game::LevelSolver(Catalog(), options).Solve("03");
    EXPECT_EQ(counterClockwise.status, Game::LevelReport::Status::NotWinnable);
    EXPECT_FALSE(counterClockwise.finished);
    EXPECT_TRUE(counterClockwise.exhausted);

    options.maxRotations = 1;
    options.clockwise = true;
    const Game::LevelReport bounded = Game::LevelSolver(Catalog(), options).Solve("03");
    EXPECT_EQ(bounded.status, Game::LevelReport::Status::NotWinnable);
    EXPECT_FALSE(bounded.exhausted);
}

TEST_F(LevelSolverTest, PlayPrintsTheSettledBoardAfterEachRotation)
{
    Game::LevelSolver solver(Catalog());
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_TRUE(solver.Play("01", "L", out, errors));

    std::string expected;
    for (int row = 0; row < 10; ++row)
        expected += Blank() + "\n";
    expected += "  .         \n  *  S      \nscore=15 moves=0 stones=1 plates=0\n";
    for (int row = 0; row < 12; ++row)
    {
        // After the clockwise turn the bottom row is the left column, read downwards.
        const char* const rows[12] = {"", "", "*.", "", "", ".", "", "", "", "", "", ""};
        expected += (std::string(rows[row]) + Blank()).substr(0, 12) + "\n";
    }
    expected += "score=0 moves=1 stones=0 plates=0\n";
    EXPECT_EQ(out.str(), expected);

    EXPECT_EQ(errors.str(), "");

    std::ostringstream refused;
    EXPECT_FALSE(solver.Play("01", "LX", refused, errors));
    EXPECT_FALSE(solver.Play("07", "", refused, errors));
    EXPECT_EQ(refused.str(), "");
    EXPECT_NE(errors.str().find("Unknown rotation 'X'"), std::string::npos);
    EXPECT_NE(errors.str().find("Level 07 is missing"), std::string::npos);
}

} // namespace
