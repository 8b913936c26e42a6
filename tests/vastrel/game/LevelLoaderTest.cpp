/*
 * Exercises loading a level from an XML catalogue into a board, and the numbering of the levels.
 * Text rows are wrapped into a catalogue, written to a temporary folder and loaded; the board is
 * then turned back into text rows, so input and result compare directly. The captured log is the
 * second result: it shows whether bad input was reported, and how often. Log counts grow through a
 * test, so checks on several inputs either take a difference or state the running total.
 */
#include "game/LevelLoader.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "game/Board.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Game;

namespace
{

// Twelve rows of a small level: a walled room with one of each cell kind and block.
const std::vector<std::string> RoomRows = {
    "000000000000", "0S........P0", "0..........0", "0..0.......0", "0..........0", "0.   ......0",
    "0..........0", "0..........0", "0.....S....0", "0..........0", "0*.........0", "000000000000",
};

// Attributes and rows go in as they stand, without escaping, so a caller that wants "<" in a name
// has to write "&lt;" itself.
std::string LevelXml(const std::string& attributes, const std::vector<std::string>& rows)
{
    std::string xml = "  <Level " + attributes + ">\n";
    for (const std::string& row : rows)
        xml += "    <Line v=\"" + row + "\"/>\n";
    return xml + "  </Level>\n";
}

std::string Catalog(const std::string& levels)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Levels>\n" + levels + "</Levels>\n";
}

// The board in level characters, top row first.
std::vector<std::string> Picture(const Board& board)
{
    std::vector<std::string> rows;
    // y grows upwards while the text starts at the top, so the walk runs from Size - 1 down to 0:
    // text row 1 is y = 10, text row 8 is y = 3.
    for (int y = Board::Size - 1; y >= 0; --y)
    {
        std::string row;
        for (int x = 0; x < Board::Size; ++x)
        {
            // A block hides the cell under it: a stone on an open cell reads 'S', not '.'. For a
            // free cell the numeric value of its kind picks the character, so the string must keep
            // the order of the enumerators, with 0 giving the space of a hole.
            const Cell& cell = board.CellAt(x, y);
            if (cell.CurrentBlock != nullptr)
                row += cell.CurrentBlock->Kind == BlockKind::Stone ? 'S' : 'P';
            else
                row += " .0*"[static_cast<int>(cell.Kind)];
        }
        rows.push_back(row);
    }
    return rows;
}

bool IsEmpty(const Board& board)
{
    // The picture alone would miss leftovers, so the block list, both counters and the score have
    // to be back at nothing as well.
    for (const std::string& row : Picture(board))
    {
        if (row != std::string(12, ' '))
            return false;
    }
    return board.GetBlocks().empty() && board.GetStonesLeft() == 0 && board.GetPlatesLeft() == 0 &&
           board.GetScore() == 0.0f;
}

// Board and name live as long as the test, so a second Load meets what the first one left behind;
// several tests depend on that.
class LevelLoaderTest : public ::testing::Test
{
protected:
    // Writes the catalogue and loads identifier from it.
    bool Load(const std::string& catalog, const std::string& identifier)
    {
        folder.Write("Levels.xml", catalog);
        return LevelLoader::LoadLevel(board, identifier, name, folder.File("Levels.xml"));
    }

    // Declared first, so it is constructed before the folder and the board and destroyed after
    // them.
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    Board board;
    Engine::WideString name;
};

TEST_F(LevelLoaderTest, FillsTheBoardFromTheRowsTopRowFirst)
{
    ASSERT_TRUE(Load(Catalog(LevelXml("id=\"01\" name=\"Комната\"", RoomRows)), "01"));

    EXPECT_EQ(Picture(board), RoomRows); // spaces inside a row are holes, not condensed
    EXPECT_EQ(name, u"Комната");
    EXPECT_EQ(board.GetStonesLeft(), 2);
    EXPECT_EQ(board.GetPlatesLeft(), 1);
    // The block list is in reading order: top row first, left to right.
    ASSERT_EQ(board.GetBlocks().size(), 3u);
    // Text row 1, column 1 becomes x = 1, y = 12 - 1 - 1 = 10.
    EXPECT_EQ(board.GetBlocks()[0]->CurrentCell->Position, Engine::Point(1, 10));
    EXPECT_EQ(board.GetBlocks()[1]->CurrentCell->Position, Engine::Point(10, 10));
    EXPECT_EQ(board.GetBlocks()[2]->CurrentCell->Position, Engine::Point(6, 3));
    // The picture shows only the stone here, so the kind of the cell beneath it needs its own
    // check.
    EXPECT_EQ(board.CellAt(1, 10).Kind, CellKind::Open);
    EXPECT_EQ(log.Body(), "");
}

TEST_F(LevelLoaderTest, LoadingALevelAgainAfterPlayGivesTheSameStart)
{
    const std::string catalog = Catalog(LevelXml("id=\"01\" name=\"Комната\"", RoomRows));
    ASSERT_TRUE(Load(catalog, "01"));
    board.BeginRotation(true);
    // 600 steps of a sixtieth of a second are ten seconds of play.
    for (int frame = 0; frame < 600; ++frame)
        board.Advance(1.0f / 60.0f);
    // Guards the test itself: had play changed nothing, the second load would prove nothing.
    ASSERT_NE(Picture(board), RoomRows);

    ASSERT_TRUE(Load(catalog, "01"));
    EXPECT_EQ(Picture(board), RoomRows);
    EXPECT_EQ(board.GetMoves(), 0);
    EXPECT_EQ(board.GetState(), GameState::StateNormal);
    EXPECT_EQ(board.GetBlocks()[0]->CurrentCell->Position, Engine::Point(1, 10));
}

TEST_F(LevelLoaderTest, FindsTheFirstLevelWithTheIdentifierDirectlyUnderTheCatalog)
{
    std::vector<std::string> second = RoomRows;
    // The stone moves to the right and the plate is gone, so the picture as well as the name tells
    // which level was loaded.
    second[1] = "0.........S0";
    // "10" stands before "01" and an unrelated element before both, so neither position nor
    // element order can stand in for the identifier. Of the two levels called "01" the earlier one
    // has to win.
    const std::string catalog = Catalog("  <Note/>\n" + LevelXml("id=\"10\" name=\"Десятый\"", second) +
                                        LevelXml("id=\"01\" name=\"Первый\"", RoomRows) +
                                        LevelXml("id=\"01\" name=\"Второй\"", second));

    ASSERT_TRUE(Load(catalog, "10"));
    EXPECT_EQ(name, u"Десятый");
    ASSERT_TRUE(Load(catalog, "01"));
    EXPECT_EQ(name, u"Первый");
    EXPECT_EQ(Picture(board), RoomRows);
}

// Entries that are not played: the board is left empty and the previous name stays.
struct RefusedCase
{
    const char* what;
    std::string catalog; // empty: no file at all
    const char* identifier;
    bool reported; // an error line and an assertion "false" in the log
};

TEST_F(LevelLoaderTest, RefusedLevelsLeaveTheBoardEmptyAndTheNameUnchanged)
{
    std::vector<std::string> shortRow = RoomRows;
    shortRow[4] = "0.........0";
    std::vector<std::string> elevenRows(RoomRows.begin(), RoomRows.end() - 1);
    std::string missingValue = LevelXml("id=\"01\" name=\"Комната\"", RoomRows);
    // Only the attribute's name changes, from v to w, in the first row that starts with "0S"; the
    // document stays well-formed and the row merely lacks its text.
    missingValue.replace(missingValue.find("v=\"0S"), 3, "w=\"");

    // An unusable catalogue or an identifier that is not found is refused without an assertion; a
    // level entry that is itself incomplete is reported once.
    const std::vector<RefusedCase> cases = {
        {"no catalogue", "", "01", false},
        {"not well-formed", "<Levels><Level id=\"01\" name=\"x\">", "01", false},
        {"empty document", " ", "01", false},
        {"declaration only", "<?xml version=\"1.0\"?>\n", "01", false},
        {"absent identifier", Catalog(LevelXml("id=\"01\" name=\"Комната\"", RoomRows)), "02", false},
        {"identifier without its leading zero", Catalog(LevelXml("id=\"1\" name=\"Комната\"", RoomRows)),
         "01", false},
        {"level nested one element deeper",
         Catalog("<Group>\n" + LevelXml("id=\"01\" name=\"Комната\"", RoomRows) + "</Group>\n"), "01", false},
        {"level without an id", Catalog(LevelXml("name=\"Комната\"", RoomRows)), "01", true},
        {"level without a name", Catalog(LevelXml("id=\"01\"", RoomRows)), "01", true},
        {"eleven rows", Catalog(LevelXml("id=\"01\" name=\"Комната\"", elevenRows)), "01", true},
        {"row of eleven characters", Catalog(LevelXml("id=\"01\" name=\"Комната\"", shortRow)), "01", true},
        {"row without its text", Catalog(missingValue), "01", true},
    };
    const std::string good = Catalog(LevelXml("id=\"05\" name=\"Прежний\"", RoomRows));
    for (const RefusedCase& refused : cases)
    {
        SCOPED_TRACE(refused.what);
        // Each case starts from a filled board and a known name; otherwise an empty board
        // afterwards would not show that the refusal cleared it.
        ASSERT_TRUE(Load(good, "05"));
        const int before = log.Assertions("false");

        // An empty catalogue string is written too, but that case loads from Missing.xml, a name
        // this test never creates.
        folder.Write("Levels.xml", refused.catalog);
        const std::string path =
            refused.catalog.empty() ? folder.File("Missing.xml") : folder.File("Levels.xml");
        EXPECT_FALSE(LevelLoader::LoadLevel(board, refused.identifier, name, path));
        EXPECT_TRUE(IsEmpty(board));
        EXPECT_EQ(name, u"Прежний");
        EXPECT_EQ(log.Assertions("false") - before, refused.reported ? 1 : 0);
    }
    EXPECT_EQ(log.Errors("Level '01' in '" + folder.File("Levels.xml") + "' has 11 rows instead of twelve"),
              1);
    // Rows are counted from one in the message: shortRow[4] is row 5.
    EXPECT_EQ(log.Errors("Level '01' in '" + folder.File("Levels.xml") +
                         "': row 5 is shorter than twelve characters"),
              1);
}

TEST_F(LevelLoaderTest, ReadsTwelveCharactersOfTwelveRowsAndReportsUnknownCharacters)
{
    std::vector<std::string> rows = RoomRows;
    rows[1] = "0S........P0S";      // the thirteenth character is not read
    rows[2] = "0.s..x..p..0";       // lower case and unknown characters become holes
    rows.push_back("SSSSSSSSSSSS"); // a thirteenth row is not read
    ASSERT_TRUE(Load(Catalog(LevelXml("id=\"01\" name=\"Комната\"", rows)), "01"));

    std::vector<std::string> expected = RoomRows;
    expected[2] = "0. .. .. ..0";
    EXPECT_EQ(Picture(board), expected);
    // Still two: the extra 'S' in row 1 and the twelve in the thirteenth row add nothing.
    EXPECT_EQ(board.GetStonesLeft(), 2);
    EXPECT_EQ(board.GetPlatesLeft(), 1);
    // One for each of 's', 'x' and 'p'.
    EXPECT_EQ(log.Assertions("false"), 3);
}

TEST_F(LevelLoaderTest, NameThatIsNotUtf8IsReportedAndLeftEmpty)
{
    // Set beforehand to show that this level, which does load, overwrites the name with an empty
    // one, while a refused level keeps the old name.
    name = u"Прежний";
    // In UTF-8 the byte C3 must be followed by one from 80 to BF; 28 is a plain "(".
    ASSERT_TRUE(Load(Catalog(LevelXml("id=\"01\" name=\"\xC3\x28\"", RoomRows)), "01"));
    EXPECT_EQ(name, u"");
    EXPECT_EQ(Picture(board), RoomRows);
    EXPECT_EQ(log.Assertions("false"), 1);
}

// A level file is outside input, passed from player to player, and so is the folder it lies in:
// what the log repeats of them shows as text in the page, never as markup.
TEST_F(LevelLoaderTest, NamesAndPathsFromOutsideReachTheLogAsText)
{
#ifdef _WIN32
    const std::string outsideFolder = "Tom & Jerry"; // Windows names hold no "<" or ">"
    const std::string logged = "Tom &amp; Jerry";
#else
    const std::string outsideFolder = "Tom & <Jerry>";
    const std::string logged = "Tom &amp; &lt;Jerry&gt;";
#endif
    ASSERT_EQ(mkdir(folder.File(outsideFolder).c_str(), 0755), 0);
    const std::string path = folder.File(outsideFolder + "/Levels.xml");
    std::vector<std::string> elevenRows(RoomRows.begin(), RoomRows.end() - 1);
    // Each level provokes one message: the first has a name that cannot be converted, so the log
    // quotes the name; the second lacks a row, so the log quotes the path. The XML parser turns
    // "&lt;" back into "<", so the loader holds real markup characters and the log has to escape
    // them anew.
    folder.Write(
        outsideFolder + "/Levels.xml",
        Catalog(LevelXml("id=\"01\" name=\"&lt;script&gt;alert(1)&lt;/script&gt;\xC3\x28\"", RoomRows) +
                LevelXml("id=\"02\" name=\"x\"", elevenRows)));

    EXPECT_TRUE(LevelLoader::LoadLevel(board, "01", name, path));
    EXPECT_FALSE(LevelLoader::LoadLevel(board, "02", name, path));

    const std::string text = log.Text();
    EXPECT_EQ(text.find("<script>"), std::string::npos);
    EXPECT_EQ(text.find("<Jerry>"), std::string::npos);
    // The searches above would also pass on an empty log; these counts prove that both messages
    // arrived, in escaped form.
    EXPECT_EQ(log.Errors("Unable to convert std::string '&lt;script&gt;alert(1)&lt;/script&gt;\xC3\x28' to "
                         "std::wstring!"),
              1);
    EXPECT_EQ(log.Errors("Level '02' in '" + folder.File(logged + "/Levels.xml") +
                         "' has 11 rows instead of twelve"),
              1);
}

TEST(LevelIndexTest, IdentifiersAndTheOrderOfPlay)
{
    TestSupport::LogCapture log;
    // Indexes count from zero and identifiers from one, padded to two digits; 8 and 9 cover the
    // step from "09" to "10".
    const std::vector<std::pair<int, const char*>> identifiers = {{0, "01"}, {1, "02"}, {8, "09"}, {9, "10"}};
    for (const auto& [index, identifier] : identifiers)
        EXPECT_STREQ(LevelLoader::Identifier(index), identifier) << index;
    EXPECT_EQ(log.Assertions("false"), 0);

    // Outside the table: reported, and the first level rather than a read past its end.
    EXPECT_STREQ(LevelLoader::Identifier(10), "01");
    EXPECT_STREQ(LevelLoader::Identifier(-1), "01");
    // A running total: one report for each of the two indexes outside the table.
    EXPECT_EQ(log.Assertions("false"), 2);

    EXPECT_EQ(LevelLoader::NextIndex(0), 1);
    EXPECT_EQ(LevelLoader::NextIndex(8), 9);
    EXPECT_EQ(LevelLoader::NextIndex(9), 0); // after the tenth level the first follows
}

} // namespace
