/*
 * Checks the bookkeeping of level wins from two sides. The rule tests replay wins into a fresh
 * PlayerRecords and compare the record, the furthest level, the open levels and the emptiness that
 * result. The file tests then save in a temporary folder and build further PlayerRecords objects
 * on the same path, since reading happens in the constructor. They cover a round trip, entries
 * with unusable values, a malformed file and paths that cannot be written.
 */
#include "game/PlayerRecords.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Game;

namespace
{

// Arguments of one RecordWin call, in the order the call takes them, so a case reads {index,
// score, turns, hints, par}.
struct Win
{
    // The index counts from zero, while the saved id counts from one with two digits: index 3 is
    // written as "04". A par of 0 means it is unknown, so even a win in one turn does not match
    // it.
    int index, score, turns, hints, par;
};

// A level without a win is expected to hold false and zeros, so a zero in fewestTurns or
// fewestHints says something only when won is true.
struct Expected
{
    bool won;
    int bestScore, fewestTurns, fewestHints;
    bool parMatched;
};

// Each case: the wins in order, the level whose record is checked, its record and the furthest
// level reached afterwards.
struct RuleCase
{
    // Printed with each failed expectation, because all cases run through the same lines and the
    // line number alone would not tell them apart.
    const char* what;
    std::vector<Win> wins;
    // May differ from the level that set the furthest one: a case wins index 5, then index 1,
    // checks the record of 1 and still expects 6 as the furthest.
    int level;
    Expected expected;
    // Zero-based like the index. A win normally opens index + 1, but a win at 9 leaves it at 9,
    // the last level.
    int furthest;
};

TEST(PlayerRecordsRules, AWinKeepsTheBestOfEachValueApartAndOpensTheNextLevel)
{
    // In the replay case the wins (30 points, 4 turns, 2 hints), (90, 9, 0) and (60, 6, 1) merge
    // into 90, 4 and 0: turns come from the first win, score and hints from the second. The par of
    // 3 stays unmatched, as even the best win took 4 turns.
    const std::vector<RuleCase> cases = {
        {"no win", {}, 0, {false, 0, 0, 0, false}, 0},
        {"a first win", {{0, 45, 5, 0, 3}}, 0, {true, 45, 5, 0, false}, 1},
        {"par met without hints", {{0, 45, 3, 0, 3}}, 0, {true, 45, 3, 0, true}, 1},
        {"par met with a hint earns no mark", {{0, 45, 3, 1, 3}}, 0, {true, 45, 3, 1, false}, 1},
        {"an unknown par is never met", {{0, 45, 1, 0, 0}}, 0, {true, 45, 1, 0, false}, 1},
        {"a replay: the best score and the fewest turns from different wins",
         {{2, 30, 4, 2, 3}, {2, 90, 9, 0, 3}, {2, 60, 6, 1, 3}},
         2,
         {true, 90, 4, 0, false},
         3},
        {"par once met stays met", {{1, 15, 2, 0, 2}, {1, 15, 8, 3, 2}}, 1, {true, 15, 2, 0, true}, 2},
        {"a negative best score is kept", {{4, -0, 7, 0, 5}}, 4, {true, 0, 7, 0, false}, 5},
        {"an earlier level won later does not move the furthest back",
         {{5, 15, 9, 0, 9}, {1, 15, 2, 0, 2}},
         1,
         {true, 15, 2, 0, true},
         6},
        {"the last level's win opens every level and wraps nowhere",
         {{9, 120, 13, 0, 13}, {0, 15, 1, 0, 1}},
         9,
         {true, 120, 13, 0, true},
         9},
        {"an index outside the ten changes nothing",
         {{10, 15, 1, 0, 1}, {-1, 15, 1, 0, 1}},
         0,
         {false, 0, 0, 0, false},
         0},
    };
    for (const RuleCase& test : cases)
    {
        // A new object for each case, so wins of an earlier case cannot leak into the next one.
        PlayerRecords records("");
        for (const Win& win : test.wins)
            records.RecordWin(win.index, win.score, win.turns, win.hints, win.par);
        const PlayerRecords::Level& level = records.Get(test.level);
        EXPECT_EQ(level.Won, test.expected.won) << test.what;
        EXPECT_EQ(level.BestScore, test.expected.bestScore) << test.what;
        EXPECT_EQ(level.FewestTurns, test.expected.fewestTurns) << test.what;
        EXPECT_EQ(level.FewestHints, test.expected.fewestHints) << test.what;
        EXPECT_EQ(level.ParMatched, test.expected.parMatched) << test.what;
        EXPECT_EQ(records.GetFurthest(), test.furthest) << test.what;
        // Open levels must form one unbroken run from index 0: with a furthest of 3, levels 0 to 3
        // are open and 4 to 9 closed. With no win at all, level 0 is still open.
        for (int index = 0; index < LevelLoader::LevelCount; ++index)
            EXPECT_EQ(records.IsOpen(index), index <= test.furthest) << test.what << ", level " << index + 1;
        // Emptiness depends on all ten levels, not just the one under test, so it is worked out
        // here from the single records. Wins at 10 and -1 must leave the object empty.
        bool anyWon = false;
        for (int index = 0; index < LevelLoader::LevelCount; ++index)
            anyWon = anyWon || records.Get(index).Won;
        EXPECT_EQ(records.IsEmpty(), !anyWon) << test.what;
    }
}

TEST(PlayerRecordsRules, TheFileLiesBesideTheProgress)
{
    // Only the last path component is replaced; a bare name has no folder part and gives a bare
    // name back.
    EXPECT_EQ(PlayerRecords::PathBeside("Player.xml"), "Records.xml");
    EXPECT_EQ(PlayerRecords::PathBeside("/home/a/.local/share/vastrel/Player.xml"),
              "/home/a/.local/share/vastrel/Records.xml");
    // A backslash counts as a separator too, whatever platform runs the test.
    EXPECT_EQ(PlayerRecords::PathBeside("C:\\Users\\a\\Player.xml"), "C:\\Users\\a\\Records.xml");
    EXPECT_EQ(PlayerRecords::PathBeside(""), "");
}

// GoogleTest builds a new fixture object for each test, so no test sees the records file of
// another.
class PlayerRecordsFile : public ::testing::Test
{
protected:
    std::string Path() const { return folder.File(PlayerRecords::FileName); }

    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
};

TEST_F(PlayerRecordsFile, WhatIsSavedIsReadBackAndClearingSavesNothingToLose)
{
    {
        PlayerRecords records(Path());
        EXPECT_TRUE(records.IsEmpty());
        records.RecordWin(0, 45, 3, 0, 3);
        records.RecordWin(3, -0, 12, 2, 10);
        // The win at index 3 only opens index 4. Reaching 6 without a win gives a value that
        // cannot be derived from the wins, so the check below proves that it is stored by itself.
        records.Reach(6);
        EXPECT_FALSE(records.IsEmpty());
        ASSERT_TRUE(records.Save());
    }
    // Compares the whole text, so a changed attribute order or indent fails as well. Only won
    // levels get an element, and Furthest stays zero-based while the ids count from one.
    EXPECT_EQ(folder.Read(PlayerRecords::FileName),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
              "<Records>\n"
              "    <Furthest value=\"6\" />\n"
              "    <Level id=\"01\" score=\"45\" turns=\"3\" par=\"true\" hints=\"0\" />\n"
              "    <Level id=\"04\" score=\"0\" turns=\"12\" par=\"false\" hints=\"2\" />\n"
              "</Records>\n");
    PlayerRecords read(Path());
    EXPECT_EQ(read.GetFurthest(), 6);
    EXPECT_TRUE(read.Get(0).Won && read.Get(0).ParMatched);
    EXPECT_EQ(read.Get(0).FewestTurns, 3);
    EXPECT_EQ(read.Get(3).FewestHints, 2);
    EXPECT_FALSE(read.Get(1).Won);
    // Clearing changes the object in memory; the save after it carries the empty state to the
    // file, which a third object then confirms.
    read.Clear();
    EXPECT_TRUE(read.IsEmpty());
    ASSERT_TRUE(read.Save());
    EXPECT_TRUE(PlayerRecords(Path()).IsEmpty());
}

TEST_F(PlayerRecordsFile, ValuesThatCannotBeTrustedAreDropped)
{
    // An entry needs an id within the ten levels, a score and a turn count that is not negative.
    // Hints and par are secondary: a bad or absent one falls back to 0 or false without costing
    // the entry.
    folder.Write(PlayerRecords::FileName,
                 "<Records><Furthest value=\"12\"/>"
                 "<Level id=\"02\" score=\"30\" turns=\"4\" par=\"true\" hints=\"0\"/>"
                 "<Level id=\"11\" score=\"30\" turns=\"4\"/>"
                 "<Level score=\"30\" turns=\"4\"/>"
                 "<Level id=\"03\" turns=\"4\"/>"
                 "<Level id=\"04\" score=\"30\"/>"
                 "<Level id=\"05\" score=\"30\" turns=\"-1\"/>"
                 "<Level id=\"06\" score=\"15\" turns=\"2\" hints=\"-4\"/>"
                 "</Records>");
    PlayerRecords records(Path());
    // The 12 is dropped, not clamped to 9, and the wins read from the same file do not raise the
    // value either.
    EXPECT_EQ(records.GetFurthest(), 0) << "a furthest level outside the ten";
    EXPECT_TRUE(records.Get(1).Won);
    EXPECT_TRUE(records.Get(1).ParMatched);
    // Ids 03, 04 and 05: no score, no turns, and negative turns.
    for (int index : {2, 3, 4})
        EXPECT_FALSE(records.Get(index).Won) << "level " << index + 1;
    // Id 06 keeps its win although its hints were -4 and its par attribute is absent.
    EXPECT_TRUE(records.Get(5).Won);
    EXPECT_EQ(records.Get(5).FewestHints, 0);
    EXPECT_FALSE(records.Get(5).ParMatched);
}

TEST_F(PlayerRecordsFile, ABrokenFileIsMovedAsideAndTheRecordsStartAnew)
{
    // The closing tag is missing, so the document is malformed as a whole, and even the readable
    // Furthest value is not taken over.
    folder.Write(PlayerRecords::FileName, "<Records><Furthest value=\"4\"/>");
    PlayerRecords records(Path());
    EXPECT_TRUE(records.IsEmpty());
    EXPECT_EQ(folder.Read(std::string(PlayerRecords::FileName) + ".unreadable"),
              "<Records><Furthest value=\"4\"/>");
    // The old file is moved, not copied, which leaves the path free for the save that follows.
    EXPECT_FALSE(std::filesystem::exists(Path()));
    records.RecordWin(0, 15, 1, 0, 1);
    EXPECT_TRUE(records.Save());
    EXPECT_TRUE(PlayerRecords(Path()).Get(0).Won);
}

// Refusals root meets too: a path under a regular file is never saved (the file stays as it was),
// and a folder holding the file's name is moved aside like a broken file, after which saves work.
TEST_F(PlayerRecordsFile, RefusedPathsKeepWhatIsThere)
{
    // A regular file cannot act as a folder, so opening a path below it fails for every user,
    // whatever the permissions.
    folder.Write("file", "x");
    PlayerRecords underFile(folder.File("file/Records.xml"));
    underFile.RecordWin(0, 15, 1, 0, 1);
    EXPECT_FALSE(underFile.Save());
    EXPECT_EQ(folder.Read("file"), "x");

    // The inner folder makes the directory non-empty; finding it under the new name shows that the
    // content moved along.
    std::filesystem::create_directories(folder.File("Records.xml/inside"));
    PlayerRecords taken(Path());
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("Records.xml.unreadable/inside")));
    taken.RecordWin(0, 15, 1, 0, 1);
    EXPECT_TRUE(taken.Save());
    EXPECT_TRUE(PlayerRecords(Path()).Get(0).Won);
}

} // namespace
