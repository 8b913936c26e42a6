/*
 * Checks the level catalog at SHIPPED_LEVELS by loading its levels through LevelLoader and by
 * asking LevelSolver whether they can be won. Levels are counted by index, which
 * LevelLoader::Identifier turns into the identifier that both loader and solver take. The last
 * test solves one level twice, from the catalog and from an edited copy in a temporary folder, so
 * the two results can differ only through the edit.
 */
#include "LogCapture.h"
#include "TempFolder.h"
#include "game/Board.h"
#include "game/LevelLoader.h"
#include "game/LevelSolver.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>

using namespace Game;

namespace
{

// Searched for as raw bytes in the catalog and compared, through ToWide, with a loaded name, so
// this spelling and encoding must match the catalog's.
const char* const Octopus = "Осьминог";

TEST(ShippedLevelsTest, TenLevelsLoadCleanlyWithRussianNames)
{
    TestSupport::LogCapture log;
    Board board;
    std::set<Engine::WideString> names;
    for (int index = 0; index < LevelLoader::LevelCount; ++index)
    {
        SCOPED_TRACE(index);
        Engine::WideString name;
        ASSERT_TRUE(LevelLoader::LoadLevel(board, LevelLoader::Identifier(index), name, SHIPPED_LEVELS));
        ASSERT_FALSE(name.empty());
        // insert reports false for a name already in the set, so two levels sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(name).second);
        // The range U+0410 to U+044F leaves out Ё and ё, so a name starting with either would
        // fail.
        EXPECT_GE(name[0], u'А');
        EXPECT_LE(name[0], u'я');
        EXPECT_GT(board.GetStonesLeft(), 0);
    }
    EXPECT_EQ(names.count(Engine::ToWide(Octopus)), 1u);
    EXPECT_EQ(log.Body(), "");
}

// Every level is won with a score not below zero; the first within two rotations; from the third
// on, turning only one way never wins.
TEST(ShippedLevelsTest, EveryLevelIsWinnableAndLaterOnesNeedBothDirections)
{
    for (int index = 0; index < LevelLoader::LevelCount; ++index)
    {
        const std::string identifier = LevelLoader::Identifier(index);
        SCOPED_TRACE(identifier);
        const Game::LevelReport report = Game::LevelSolver(SHIPPED_LEVELS).Solve(identifier);
        ASSERT_EQ(report.status, Game::LevelReport::Status::Winnable);
        EXPECT_TRUE(report.exhausted);
        EXPECT_GE(report.bestScore, 0);
        if (index == 0)
        {
            EXPECT_LE(report.fewestRotations, 2);
        }
        if (index < 2)
            continue;
        for (const bool clockwise : {true, false})
        {
            Game::LevelSolver::Options options;
            options.clockwise = clockwise;
            options.counterClockwise = !clockwise;
            // Any status but Winnable passes, so this does not demand a proven NotWinnable.
            EXPECT_NE(Game::LevelSolver(SHIPPED_LEVELS, options).Solve(identifier).status,
                      Game::LevelReport::Status::Winnable)
                << (clockwise ? "clockwise only" : "counter-clockwise only");
        }
    }
}

// The plates of "Осьминог" are what saves its stones: with open cells in their place the level
// cannot be won.
TEST(ShippedLevelsTest, OctopusNeedsItsPlates)
{
    TestSupport::TempFolder folder;
    std::ifstream in(SHIPPED_LEVELS, std::ios::binary);
    const std::string catalog{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t level = catalog.find(std::string("name=\"") + Octopus + "\"");
    ASSERT_NE(level, std::string::npos);
    // The name sits inside the opening tag, so searching backwards from it finds the start of its
    // own level.
    const std::size_t begin = catalog.rfind("<Level", level);
    const std::size_t end = catalog.find("</Level>", level);
    // The 4 skips the characters id=" and the next line takes exactly two characters, so
    // identifiers must be two long.
    const std::size_t idAt = catalog.find("id=\"", begin) + 4;
    const std::string identifier = catalog.substr(idAt, 2);

    std::string withoutPlates = catalog;
    int plates = 0;
    for (std::size_t at = begin; at < end; ++at)
    {
        if (withoutPlates[at] ==
            'P') // only rows hold Latin capitals: names are Russian, tags "Level", "Line"
        {
            // One byte replaces one byte, which keeps begin and end, measured in the unedited
            // catalog, valid for the copy.
            withoutPlates[at] = '.';
            ++plates;
        }
    }
    ASSERT_GT(plates, 0);
    folder.Write("Levels.xml", withoutPlates);

    // The unedited level must be winnable, or the failure below would prove nothing about the
    // plates.
    EXPECT_EQ(Game::LevelSolver(SHIPPED_LEVELS).Solve(identifier).status,
              Game::LevelReport::Status::Winnable);
    const Game::LevelReport report = Game::LevelSolver(folder.File("Levels.xml")).Solve(identifier);
    EXPECT_EQ(report.status, Game::LevelReport::Status::NotWinnable);
    EXPECT_TRUE(report.exhausted);
}

} // namespace
