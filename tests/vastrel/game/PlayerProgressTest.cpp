#include "game/PlayerProgress.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <vector>

using namespace Game;

namespace
{

// The file after a reset, byte for byte: the XML library's standard writer.
const char* const DefaultFile = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                                "<Settings>\n"
                                "    <FirstRun value=\"true\" />\n"
                                "    <LevelIndex value=\"0\" />\n"
                                "    <FirstLost value=\"true\" />\n"
                                "    <FirstMinusScore value=\"true\" />\n"
                                "    <FirstMouse value=\"true\" />\n"
                                "    <FirstPlate value=\"true\" />\n"
                                "</Settings>\n";

struct Values
{
    bool firstRun, firstLost, firstMinusScore, firstPlate, firstMouse;
    int levelIndex;
};

Values Read(const PlayerProgress& progress)
{
    return {progress.FirstRun,   progress.FirstLost,  progress.FirstMinusScore,
            progress.FirstPlate, progress.FirstMouse, progress.LevelIndex};
}

void ExpectValues(const PlayerProgress& progress, const Values& expected)
{
    const Values actual = Read(progress);
    EXPECT_EQ(actual.firstRun, expected.firstRun);
    EXPECT_EQ(actual.firstLost, expected.firstLost);
    EXPECT_EQ(actual.firstMinusScore, expected.firstMinusScore);
    EXPECT_EQ(actual.firstPlate, expected.firstPlate);
    EXPECT_EQ(actual.firstMouse, expected.firstMouse);
    EXPECT_EQ(actual.levelIndex, expected.levelIndex);
}

std::string Settings(const std::string& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<Settings>\n" + children +
           "</Settings>\n";
}

// Files in the temporary folder other than the log and the progress file.
std::vector<std::string> StrayFiles(const TestSupport::TempFolder& folder)
{
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    {
        const std::string name = entry.path().filename().string();
        if (name != "Player.xml" && name != "Log.html")
            stray.push_back(name);
    }
    return stray;
}

class PlayerProgressTest : public ::testing::Test
{
protected:
    std::string Path() const { return folder.File("Player.xml"); }

    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
};

constexpr Values Defaults = {true, true, true, true, true, 0};

struct LoadCase
{
    const char* what;
    std::string file;
    Values expected;
    int assertions;
};

TEST_F(PlayerProgressTest, LoadsWhatTheFileHoldsAndKeepsDefaultsForTheRest)
{
    const std::vector<LoadCase> cases = {
        {"declaration only", "<?xml version=\"1.0\" ?>\n", Defaults, 0},
        {"comment only", "<!-- nothing -->\n", Defaults, 0},
        {"not well-formed", "<Settings><FirstRun value=\"false\" /><LevelIndex value=\"4\"", Defaults, 0},
        {"empty file", "", Defaults, 0},
        {"root holding only the level index",
         Settings("<LevelIndex value=\"3\" />\n"),
         {true, true, true, true, true, 3},
         0},
        {"every value, in another order, under another root",
         "<Player><FirstPlate value=\"false\"/><FirstMouse value=\"false\"/><LevelIndex value=\"9\"/>"
         "<FirstMinusScore value=\"false\"/><FirstLost value=\"false\"/><FirstRun value=\"false\"/></Player>",
         {false, false, false, false, false, 9},
         0},
        {"flag written True",
         Settings("<FirstLost value=\"True\" />\n"),
         {true, false, true, true, true, 0},
         1},
        {"two FirstRun elements",
         Settings("<FirstRun value=\"false\" />\n<FirstRun value=\"true\" />\n"),
         {false, true, true, true, true, 0},
         0},
        {"flag without a value", Settings("<FirstMouse />\n"), Defaults, 0},
        {"level index -2x", Settings("<LevelIndex value=\" -2x\" />\n"), Defaults, 0},
        {"level index 99", Settings("<LevelIndex value=\"99\" />\n"), Defaults, 0},
        {"level index 10", Settings("<LevelIndex value=\"10\" />\n"), Defaults, 0},
        {"level index 7abc",
         Settings("<LevelIndex value=\"7abc\" />\n"),
         {true, true, true, true, true, 7},
         0},
        {"level index without digits", Settings("<LevelIndex value=\"x5\" />\n"), Defaults, 0},
    };
    for (const LoadCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        folder.Write("Player.xml", test.file);
        const int before = log.Assertions("false");
        PlayerProgress progress(Path());
        ExpectValues(progress, test.expected);
        EXPECT_EQ(log.Assertions("false") - before, test.assertions);
    }
}

// The parser descends once per nested element: a file of a hundred thousand opening tags would
// overflow the stack. It is refused like a broken file.
TEST_F(PlayerProgressTest, DeeplyNestedFileIsRefused)
{
    std::string text = "<Settings><LevelIndex value=\"4\"/>";
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    folder.Write("Player.xml", text);
    Game::PlayerProgress progress(Path());
    EXPECT_EQ(progress.LevelIndex, 0);
    EXPECT_EQ(log.Errors("Elements nest deeper than 256 in file '" + Path() + "'!"), 1);
}

TEST_F(PlayerProgressTest, LoadLeavesValuesOfMissingElementsAsTheyAre)
{
    PlayerProgress progress(Path());
    progress.FirstRun = false;
    progress.FirstPlate = false;
    progress.LevelIndex = 6;
    folder.Write("Player.xml", Settings("<FirstPlate value=\"true\" />\n"));
    progress.Load();
    ExpectValues(progress, {false, true, true, true, true, 6});

    folder.Write("Player.xml", "<Settings>"); // unreadable: nothing changes
    progress.Load();
    ExpectValues(progress, {false, true, true, true, true, 6});
}

TEST_F(PlayerProgressTest, DestructionWritesTheFileAndConstructionReadsItBack)
{
    {
        PlayerProgress progress(Path());
        EXPECT_FALSE(std::filesystem::exists(Path())); // construction only reads
        progress.FirstRun = false;
        progress.FirstMouse = false;
        progress.LevelIndex = 9;
    }
    EXPECT_EQ(folder.Read("Player.xml"), Settings("    <FirstRun value=\"false\" />\n"
                                                  "    <LevelIndex value=\"9\" />\n"
                                                  "    <FirstLost value=\"true\" />\n"
                                                  "    <FirstMinusScore value=\"true\" />\n"
                                                  "    <FirstMouse value=\"false\" />\n"
                                                  "    <FirstPlate value=\"true\" />\n"));
    {
        PlayerProgress progress(Path());
        ExpectValues(progress, {false, true, true, true, false, 9});
        progress.AdvanceLevel();
        EXPECT_EQ(progress.LevelIndex, 0); // the first level follows the tenth
        EXPECT_STREQ(progress.LevelIdentifier(), "01");
        progress.Reset();
    }
    EXPECT_EQ(folder.Read("Player.xml"), DefaultFile);
    EXPECT_EQ(StrayFiles(folder), std::vector<std::string>());
    EXPECT_EQ(log.Body(), "");
    // A new file gets the ordinary permissions of a new file, not the private ones of a temporary.
    const auto permissions = std::filesystem::status(Path()).permissions();
    EXPECT_NE(permissions & std::filesystem::perms::owner_read, std::filesystem::perms::none);
    EXPECT_NE(permissions & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

TEST_F(PlayerProgressTest, FailedSaveLeavesThePreviousFileWhole)
{
    PlayerProgress progress(Path());
    progress.LevelIndex = 4;
    ASSERT_TRUE(progress.Save());
    const std::string saved = folder.Read("Player.xml");

#ifndef _WIN32 // Windows has no limit on the size of the files a process writes
    // A disk that takes no more than a few bytes: the write of the new file fails part way.
    progress.LevelIndex = 5;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 40;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = progress.Save();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(folder.Read("Player.xml"), saved);
    EXPECT_EQ(StrayFiles(folder), std::vector<std::string>());
#endif
}

#ifndef _WIN32 // symbolic links and the system's reasons as POSIX systems give them
// Whatever stops a save, the log says so, with the path and the system's reason.
TEST_F(PlayerProgressTest, EveryFailedSaveIsReported)
{
    folder.Write("plain", "a file, not a folder");
    std::filesystem::create_directory(folder.File("Taken.xml"));
    std::filesystem::create_symlink("Loop.xml", folder.File("Loop.xml"));
    const std::pair<std::string, const char*> cases[] = {
        {folder.File("missing/Player.xml"), "No such file or directory"},
        {folder.File("plain/Player.xml"), "Not a directory"},
        {folder.File("Taken.xml"), "Is a directory"},
        {folder.File("Loop.xml"), "Too many levels of symbolic links"},
    };
    for (const auto& [path, reason] : cases)
    {
        PlayerProgress progress(path);
        EXPECT_FALSE(progress.Save()) << path;
        EXPECT_EQ(log.Errors("Unable to save the player's progress to '" + path + "': " + reason + "!"), 1)
            << path;
    }
    EXPECT_EQ(log.Errors("'" + folder.File("Taken.xml") + "' is a folder, not a file!"), 1) << "on loading";
    EXPECT_EQ(log.Assertions("false"), 9) << "each save reported, once by hand and once at destruction";
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("Taken.xml")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("Loop.xml")));
}

// A player file that is a symbolic link stays one: the file it leads to is replaced, atomically in
// that file's own folder, whether the link is relative, absolute, one of a chain, or leads to a
// file that does not exist yet.
TEST_F(PlayerProgressTest, SaveThroughASymbolicLinkReplacesItsTarget)
{
    TestSupport::TempFolder elsewhere;
    std::filesystem::create_directory(folder.File("saves"));
    struct Case
    {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links; // link (in the folder) -> what it holds
        const TestSupport::TempFolder* Holder;                  // the folder of the file replaced
        std::string Target;                                     // its name there
        bool TargetExists;
    };
    const Case cases[] = {
        {"relative", {{"Player.xml", "saves/Progress.xml"}}, &folder, "saves/Progress.xml", true},
        {"absolute", {{"Player.xml", elsewhere.File("Progress.xml")}}, &elsewhere, "Progress.xml", true},
        {"a chain",
         {{"Player.xml", "Second.xml"}, {"Second.xml", "saves/Progress.xml"}},
         &folder,
         "saves/Progress.xml",
         true},
        {"to a new file", {{"Player.xml", "saves/New.xml"}}, &folder, "saves/New.xml", false},
    };
    for (const Case& test : cases)
    {
        for (const auto& [link, target] : test.Links)
        {
            std::filesystem::remove(folder.File(link));
            std::filesystem::create_symlink(target, folder.File(link));
        }
        std::filesystem::remove(test.Holder->File(test.Target));
        if (test.TargetExists)
            test.Holder->Write(test.Target, DefaultFile);

        {
            PlayerProgress progress(Path());
            progress.LevelIndex = 7;
            EXPECT_TRUE(progress.Save()) << test.Name;
        }

        for (const auto& [link, target] : test.Links)
        {
            ASSERT_TRUE(std::filesystem::is_symlink(folder.File(link))) << test.Name << ": " << link;
            EXPECT_EQ(std::filesystem::read_symlink(folder.File(link)).string(), target) << test.Name;
        }
        EXPECT_NE(test.Holder->Read(test.Target).find("<LevelIndex value=\"7\" />"), std::string::npos)
            << test.Name;
        for (const std::string& place : {folder.Path(), folder.File("saves"), elsewhere.Path()})
            for (const auto& entry : std::filesystem::directory_iterator(place))
                EXPECT_EQ(entry.path().filename().string().find(".xml."), std::string::npos)
                    << test.Name << ": a temporary file left behind";
        for (const auto& [link, target] : test.Links)
            std::filesystem::remove(folder.File(link));
    }
    EXPECT_EQ(log.Body(), "");
}

#endif

} // namespace
