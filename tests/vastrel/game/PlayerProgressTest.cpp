#include "game/PlayerProgress.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "frame/FileSystem.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#ifndef _WIN32
#include "AsUnprivilegedUser.h"
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <windows.h>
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

#ifndef _WIN32
ino_t Inode(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Runs `save` with the size of the files this process writes limited to a few bytes, so that the
// new file's content cannot be written; gives what it returned.
bool WithTinyFileSizeLimit(const std::function<bool()>& save)
{
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 40;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool result = save();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    return result;
}
#endif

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
        {"not well-formed", "<Settings><FirstRun value=\"false\" /><LevelIndex value=\"4\"", Defaults, 1},
        {"empty file", "", Defaults, 1},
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
    const bool written = WithTinyFileSizeLimit([&] { return progress.Save(); });

    EXPECT_FALSE(written);
    EXPECT_EQ(folder.Read("Player.xml"), saved);
    EXPECT_EQ(StrayFiles(folder), std::vector<std::string>());
#endif
}

// Where the program's folder refuses new files but holds the progress of earlier runs, that file
// is where the player's own file starts; it is only ever read. Once the player's own file exists,
// it holds.
TEST_F(PlayerProgressTest, TheProgramFoldersFileIsWhereThePlayersOwnStarts)
{
    std::filesystem::create_directory(folder.File("program"));
    std::filesystem::create_directory(folder.File("user"));
    const std::string seed = folder.File("program/Player.xml");
    const std::string own = folder.File("user/Player.xml");
    const std::string earlier = Settings("<FirstRun value=\"false\" />\n<LevelIndex value=\"3\" />\n");
    const std::string mine = Settings("<LevelIndex value=\"5\" />\n");
    struct Case
    {
        const char* Name;
        const char* Seed; // null: no such file
        const char* Own;
        bool Saves;       // whether the first save is made
        std::string Made; // the player's own file after it; empty: none
        std::string Said; // in the log
    };
    const Case cases[] = {
        {"the seed alone", earlier.c_str(), nullptr, true,
         Settings("    <FirstRun value=\"false\" />\n"
                  "    <LevelIndex value=\"3\" />\n"
                  "    <FirstLost value=\"true\" />\n"
                  "    <FirstMinusScore value=\"true\" />\n"
                  "    <FirstMouse value=\"true\" />\n"
                  "    <FirstPlate value=\"true\" />\n"),
         ""},
        {"both", earlier.c_str(), mine.c_str(), true,
         Settings("    <FirstRun value=\"true\" />\n"
                  "    <LevelIndex value=\"5\" />\n"
                  "    <FirstLost value=\"true\" />\n"
                  "    <FirstMinusScore value=\"true\" />\n"
                  "    <FirstMouse value=\"true\" />\n"
                  "    <FirstPlate value=\"true\" />\n"),
         ""},
        {"neither", nullptr, nullptr, true, DefaultFile, ""},
        {"a broken seed", "garbage <", nullptr, true, DefaultFile,
         "Unable to read the player's progress from '" + seed + "': "},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        std::filesystem::remove(seed);
        std::filesystem::remove(own);
        if (test.Seed != nullptr)
            folder.Write("program/Player.xml", test.Seed);
        if (test.Own != nullptr)
            folder.Write("user/Player.xml", test.Own);
        const std::size_t logBefore = log.Text().size();

        {
            PlayerProgress progress(own, seed);
            EXPECT_EQ(progress.Save(), test.Saves);
            EXPECT_EQ(std::filesystem::exists(own) ? folder.Read("user/Player.xml") : "", test.Made);
        }

        EXPECT_EQ(std::filesystem::exists(own) ? folder.Read("user/Player.xml") : "", test.Made);
        if (test.Seed != nullptr)
        {
            EXPECT_EQ(folder.Read("program/Player.xml"), test.Seed) << "the seed is only read";
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("program")),
                                std::filesystem::directory_iterator()),
                  test.Seed != nullptr ? 1 : 0)
            << "nothing moved aside or written beside the seed";
        const std::string said = log.Text().substr(logBefore);
        if (test.Said.empty())
        {
            EXPECT_EQ(said, "");
        }
        else
        {
            EXPECT_NE(said.find(test.Said), std::string::npos) << said;
            EXPECT_NE(said.find("; the game starts anew!"), std::string::npos) << said;
        }
    }

    // The game's own progress, read from the seed while its file is missing, goes to its own file.
    std::filesystem::remove(own);
    folder.Write("program/Player.xml", earlier);
    {
        PlayerProgress progress(own, seed);
        ExpectValues(progress, {false, true, true, true, true, 3});
        EXPECT_FALSE(std::filesystem::exists(own)) << "construction only reads";
        progress.AdvanceLevel();
    }
    EXPECT_NE(folder.Read("user/Player.xml").find("<LevelIndex value=\"4\" />"), std::string::npos);
    EXPECT_EQ(folder.Read("program/Player.xml"), earlier);
}

#ifndef _WIN32 // symbolic links and the system's reasons as POSIX systems give them
// A seed whose read fails may still be read by the next run: no file of the player's own may hide
// it, so nothing of this run is saved.
TEST_F(PlayerProgressTest, ASeedThatFailsToReadStopsTheSaves)
{
    const std::string own = folder.File("Player.xml");
    const std::string seed = folder.File("Seed.xml");
    std::filesystem::create_symlink("/proc/self/mem", seed);
    testing::internal::CaptureStderr();
    {
        PlayerProgress progress(own, seed);
        progress.LevelIndex = 1;
        EXPECT_FALSE(progress.Save());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(own));
    EXPECT_TRUE(std::filesystem::is_symlink(seed));
    EXPECT_EQ(
        log.Errors("Unable to read the player's progress from '" + seed +
                   "': Input/output error; the file is left as it is, and the progress of this run will "
                   "not be saved!"),
        1);
    EXPECT_NE(said.find("vastrel: Unable to read the player's progress from '" + seed + "'"),
              std::string::npos);
}

// Whatever stops a save, the log says so, with the path and the system's reason. The obstacles
// come after the file was read: read first, each would be an unusable file, moved aside.
TEST_F(PlayerProgressTest, EveryFailedSaveIsReported)
{
    folder.Write("plain", "a file, not a folder");
    const std::pair<std::string, const char*> cases[] = {
        {folder.File("missing/Player.xml"), "No such file or directory"},
        {folder.File("plain/Player.xml"), "Not a directory"},
        {folder.File("Taken.xml"), "Is a directory"},
        {folder.File("Loop.xml"), "Too many levels of symbolic links"},
    };
    for (const auto& [path, reason] : cases)
    {
        PlayerProgress progress(path);
        if (path == folder.File("Taken.xml"))
            std::filesystem::create_directory(path);
        if (path == folder.File("Loop.xml"))
            std::filesystem::create_symlink("Loop.xml", path);
        EXPECT_FALSE(progress.Save()) << path;
        EXPECT_EQ(log.Errors("Unable to save the player's progress to '" + path + "': " + reason + "!"), 1)
            << path;
    }
    EXPECT_EQ(log.Assertions("false"), 8) << "each save reported, once by hand and once at destruction";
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
        const ino_t before = test.TargetExists ? Inode(test.Holder->File(test.Target)) : 0;

        {
            PlayerProgress progress(Path());
            progress.LevelIndex = 7;
            EXPECT_TRUE(progress.Save()) << test.Name;
            // Replaced by a new file, never written over in place (checked before the exit's save,
            // whose new file may take the number the first one freed).
            if (test.TargetExists)
            {
                EXPECT_NE(Inode(test.Holder->File(test.Target)), before) << test.Name;
            }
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

// A failed write through a link leaves the file it leads to whole, and the link a link.
TEST_F(PlayerProgressTest, FailedSaveThroughASymbolicLinkLeavesItsTargetWhole)
{
    std::filesystem::create_directory(folder.File("saves"));
    folder.Write("saves/Progress.xml", DefaultFile);
    std::filesystem::create_symlink("saves/Progress.xml", Path());
    const ino_t before = Inode(folder.File("saves/Progress.xml"));
    PlayerProgress progress(Path());
    progress.LevelIndex = 5;
    EXPECT_FALSE(WithTinyFileSizeLimit([&] { return progress.Save(); }));
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_EQ(folder.Read("saves/Progress.xml"), DefaultFile);
    EXPECT_EQ(Inode(folder.File("saves/Progress.xml")), before);
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("saves")))
        EXPECT_EQ(entry.path().filename().string(), "Progress.xml") << "a temporary file left behind";
    // (The report itself cannot be seen here: the log is held to the same few bytes.)
}

// A file that is there but cannot be used is reported and kept under a name that says so; the
// progress starts anew and the next save makes a fresh file. Every case stops the superuser too.
TEST_F(PlayerProgressTest, UnusableFileIsReportedAndKeptAside)
{
    struct Case
    {
        const char* Name;
        std::function<void()> Make;
        std::string Reason; // an error line of its own, where the reader gives one
        std::string Kept;   // what the kept file holds, for a regular file
    };
    const std::string truncated = std::string(DefaultFile).substr(0, 120);
    const std::string path = Path();
    const std::vector<Case> cases = {
        {"garbage", [&] { folder.Write("Player.xml", "garbage <Settings"); }, "", "garbage <Settings"},
        {"cut short", [&] { folder.Write("Player.xml", truncated); }, "", truncated},
        {"a folder", [&] { std::filesystem::create_directory(path); },
         "'" + path + "' is a folder, not a file!", ""},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, "'" + path + "' is not a regular file!",
         ""},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); },
         "'" + path + "' is not a regular file!", ""},
        {"too large",
         [&] { folder.Write("Player.xml", std::string(DefaultFile) + std::string(16 << 20, ' ')); },
         "File '" + path + "' is larger than 16777216 bytes!", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".unreadable");
        test.Make();
        const std::size_t logBefore = log.Text().size();
        {
            PlayerProgress progress(path);
            ExpectValues(progress, Defaults);
            const std::string said = log.Text().substr(logBefore);
            const std::size_t report = said.find("Unable to read the player's progress from '" + path + "'");
            EXPECT_NE(report, std::string::npos) << said;
            EXPECT_NE(
                said.find("; the file is kept as '" + path + ".unreadable' and the game starts anew!</font>",
                          report),
                std::string::npos)
                << said;
            const std::string reason = test.Reason.empty() ? "from '" + path + "': " : test.Reason;
            EXPECT_NE(said.find(reason), std::string::npos) << said;
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)))
                << "moved aside at once";
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".unreadable")));
            if (!test.Kept.empty())
            {
                EXPECT_EQ(folder.Read("Player.xml.unreadable"), test.Kept);
            }
            progress.LevelIndex = 2;
            EXPECT_TRUE(progress.Save());
        }
        EXPECT_NE(folder.Read("Player.xml").find("<LevelIndex value=\"2\" />"), std::string::npos);
    }
}

// A read that fails is no broken file: the file stays where it is, the log and standard error say
// so, and no save of the run replaces it (its content may be whole, and the next run may read it).
TEST_F(PlayerProgressTest, AFailedReadLeavesTheFileAndStopsTheSaves)
{
    const std::string path = Path();
    struct Case
    {
        const char* Name;
        std::function<void()> Make;
        bool AsNobody; // the refusal is one the superuser overrides
        const char* Reason;
    };
    const Case cases[] = {
        // A regular file as stat sees it, whose every read fails.
        {"an I/O error", [&] { std::filesystem::create_symlink("/proc/self/mem", path); }, false,
         "Input/output error"},
        {"no permission to read",
         [&]
         {
             folder.Write("Player.xml", Settings("<LevelIndex value=\"6\" />\n"));
             ASSERT_EQ(chmod(path.c_str(), 0200), 0);
             ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
         },
         true, "Permission denied"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        std::filesystem::remove_all(path);
        test.Make();
        const std::string before = std::filesystem::is_symlink(path) ? "" : folder.Read("Player.xml");
        const std::size_t logBefore = log.Text().size();
        const auto run = [&]
        {
            testing::internal::CaptureStderr();
            {
                PlayerProgress progress(path);
                ExpectValues(progress, Defaults);
                progress.LevelIndex = 2;
                EXPECT_FALSE(progress.Save());
            }
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(said,
                      "vastrel: Unable to read the player's progress from '" + path + "': " + test.Reason +
                          "; the file is left as it is, and the progress of this run will not be saved!\n");
        };
        if (test.AsNobody)
            TestSupport::AsUnprivilegedUser(run);
        else
            run();
        EXPECT_EQ(log.Errors("Unable to read the player's progress from '" + path + "': " + test.Reason +
                             "; the file is left as it is, and the progress of this run will not be saved!"),
                  1)
            << log.Text().substr(logBefore);
        EXPECT_EQ(log.Text().find("Unable to save", logBefore), std::string::npos) << "no save was tried";
        EXPECT_EQ(StrayFiles(folder), std::vector<std::string>()) << "nothing moved aside";
        if (before.empty())
        {
            EXPECT_EQ(std::filesystem::read_symlink(path), "/proc/self/mem");
        }
        else
        {
            EXPECT_EQ(folder.Read("Player.xml"), before);
        }
    }
}

// The name a file was kept under is never reused; where no name is left, the unusable file stays
// and nothing is saved over it.
TEST_F(PlayerProgressTest, KeptFilesAreNeverReplacedNorSavedOver)
{
    folder.Write("Player.xml", "first <");
    {
        PlayerProgress progress(Path());
    }
    folder.Write("Player.xml", "second <");
    {
        PlayerProgress progress(Path());
    }
    EXPECT_EQ(folder.Read("Player.xml.unreadable"), "first <");
    EXPECT_EQ(folder.Read("Player.xml.unreadable.2"), "second <");

    for (int taken = 3; taken <= 100; ++taken)
        folder.Write("Player.xml.unreadable." + std::to_string(taken), "taken");
    folder.Write("Player.xml", "third <");
    {
        PlayerProgress progress(Path());
        progress.LevelIndex = 4;
        EXPECT_FALSE(progress.Save());
    }
    EXPECT_EQ(folder.Read("Player.xml"), "third <");
    EXPECT_EQ(folder.Read("Player.xml.unreadable"), "first <");
    EXPECT_NE(log.Body().find("cannot be moved aside (File exists)"), std::string::npos) << log.Body();
}

// A file that is replaced keeps its permissions; a kept one keeps them too.
TEST_F(PlayerProgressTest, ReplacedFileKeepsItsPermissions)
{
    folder.Write("Player.xml", DefaultFile);
    ASSERT_EQ(chmod(Path().c_str(), 0640), 0);
    {
        PlayerProgress progress(Path());
        progress.LevelIndex = 3;
        EXPECT_TRUE(progress.Save());
        EXPECT_EQ(std::filesystem::status(Path()).permissions(), std::filesystem::perms(0640));
    }
    EXPECT_EQ(std::filesystem::status(Path()).permissions(), std::filesystem::perms(0640));

    folder.Write("Player.xml", "broken <");
    ASSERT_EQ(chmod(Path().c_str(), 0600), 0);
    {
        PlayerProgress progress(Path());
    }
    EXPECT_EQ(std::filesystem::status(Path() + ".unreadable").permissions(), std::filesystem::perms(0600));
}

// The replace step itself: a new file whose content did not all get written never takes the old
// one's place, even when everything after the content (flush, sync, close) goes well.
TEST_F(PlayerProgressTest, ReplaceStepRefusesContentThatFailedToWrite)
{
    folder.Write("Player.xml", DefaultFile);
    int error = -1;
    const bool replaced = Engine::ReplaceFile(
        Path(),
        [](std::FILE* file)
        {
            std::fputs("<Settings/>\n", file);
            return false; // the writer saw a failure the stream does not show
        },
        error);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(error, EIO);
    EXPECT_EQ(folder.Read("Player.xml"), DefaultFile);
    EXPECT_EQ(StrayFiles(folder), std::vector<std::string>());

    EXPECT_TRUE(Engine::ReplaceFile(
        Path(), [](std::FILE* file) { return std::fputs("<Settings/>\n", file) >= 0; }, error));
    EXPECT_EQ(folder.Read("Player.xml"), "<Settings/>\n");
}

#else // Windows' own refusals

std::wstring Wide(const std::string& path)
{
    return std::filesystem::u8path(path).wstring();
}

// Another program that holds the file, opened without sharing it, fails the read: the file is left
// where it is and the run saves nothing over it.
TEST_F(PlayerProgressTest, AFileHeldByAnotherProgramIsLeftAsItIs)
{
    const std::string saved = Settings("<LevelIndex value=\"6\" />\n");
    const std::string line = "Unable to read the player's progress from '" + Path() +
                             "': Permission denied; the file is left as it is, and the progress of this run "
                             "will not be saved!";
    folder.Write("Player.xml", saved);
    const HANDLE held = CreateFileW(Wide(Path()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    testing::internal::CaptureStderr();
    {
        PlayerProgress progress(Path());
        ExpectValues(progress, Defaults);
        progress.LevelIndex = 2;
        EXPECT_FALSE(progress.Save());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    CloseHandle(held);
    EXPECT_EQ(said, "vastrel: " + line + "\n");
    EXPECT_EQ(log.Errors(line), 1) << log.Body();
    EXPECT_EQ(log.Body().find("Unable to save"), std::string::npos) << "no save was tried";
    EXPECT_EQ(folder.Read("Player.xml"), saved);
    EXPECT_EQ(StrayFiles(folder), std::vector<std::string>()) << "nothing moved aside";
}

// A file marked read-only refuses the save at once, in one line that says why; the mark is the
// player's and stays. A replaced file keeps its hidden mark.
TEST_F(PlayerProgressTest, AReadOnlyFileRefusesTheSaveAndAHiddenOneStaysHidden)
{
    folder.Write("Player.xml", DefaultFile);
    ASSERT_TRUE(SetFileAttributesW(Wide(Path()).c_str(), FILE_ATTRIBUTE_READONLY));
    {
        PlayerProgress progress(Path());
        progress.LevelIndex = 3;
        EXPECT_FALSE(progress.Save());
        EXPECT_EQ(
            log.Errors("Unable to save the player's progress to '" + Path() + "': the file is read-only!"), 1)
            << log.Body();
        EXPECT_EQ(log.Assertions("false"), 1) << log.Body();
        EXPECT_EQ(folder.Read("Player.xml"), DefaultFile);
        EXPECT_EQ(StrayFiles(folder), std::vector<std::string>());
        EXPECT_NE(GetFileAttributesW(Wide(Path()).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);

        ASSERT_TRUE(SetFileAttributesW(Wide(Path()).c_str(), FILE_ATTRIBUTE_HIDDEN));
        EXPECT_TRUE(progress.Save());
    }
    EXPECT_NE(folder.Read("Player.xml").find("<LevelIndex value=\"3\" />"), std::string::npos);
    EXPECT_NE(GetFileAttributesW(Wide(Path()).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(StrayFiles(folder), std::vector<std::string>());
}

#endif

} // namespace
