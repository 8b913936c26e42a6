/*
 * Checks where a program's settings file is placed, how its values survive loading and saving, and
 * what happens when a file cannot be read. Each test works on real files in a temporary folder of
 * its own. The usual path is Load, then Set, then Save, and a later Settings object or the raw
 * file text shows what was kept. Load's outcome matters to Save, which refuses to write where that
 * would replace or hide settings that could not be read.
 */
#include "Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Zorvane::LogLocator;
using Zorvane::Settings;

namespace
{

// Gives each test a folder named after it, made before the test and removed after it, so files
// left by one test cannot change another's result.
class SettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Root = fs::temp_directory_path() /
               ("zorvane-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name can be the same in a later run, so leftovers of a run that was cut short have
        // to go first.
        fs::remove_all(Root);
        // Makes the data folder that belongs to prefix/games/puzzle. None is made for
        // build/bin/game, which plays the program run from its build tree. The program files
        // themselves are not created.
        fs::create_directories(Root / "prefix/games" / LogLocator::InstalledData / "puzzle");
        fs::create_directories(Root / "home");
    }
    void TearDown() override { fs::remove_all(Root); }

    // Binary mode keeps line ends as they are on disk, so whole files can be compared exactly. A
    // missing file reads as an empty string.
    std::string Read(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path Root;
};

TEST_F(SettingsTest, ThePlaceFollowsTheLogOrTheInstalledProgramsConfigFolder)
{
    struct Case
    {
        const char* name;
        // A value with a leading slash is placed under Root; any other is passed on unchanged,
        // which is how the relative XDG_CONFIG_HOME case stays relative.
        std::map<std::string, std::string> variables;
        const char* program; // under Root
        const char* log;
        // Empty means that there is no place for settings, as for an installed program without a
        // home folder.
        std::string expected;
    };
    // The installed cases name the log "x", which would give settings.ini in the working folder if
    // the log decided; their expected paths show that the config folder goes first.
    const Case cases[] = {
        {"build tree, log in the working folder", {}, "build/bin/game", "log.txt", "settings.ini"},
        {"build tree, no log", {}, "build/bin/game", "", "settings.ini"},
        {"build tree, log elsewhere",
         {},
         "build/bin/game",
         "/logs/log.txt",
         (Root / "logs/settings.ini").string()},
        {"installed, defaults",
         {{"HOME", "/home"}},
         "prefix/games/puzzle",
         "x",
         (Root / "home/.config/puzzle/settings.ini").string()},
        {"installed, XDG_CONFIG_HOME",
         {{"HOME", "/home"}, {"XDG_CONFIG_HOME", "/config"}},
         "prefix/games/puzzle",
         "x",
         (Root / "config/puzzle/settings.ini").string()},
        {"installed, relative XDG_CONFIG_HOME ignored",
         {{"HOME", "/home"}, {"XDG_CONFIG_HOME", "config"}},
         "prefix/games/puzzle",
         "x",
         (Root / "home/.config/puzzle/settings.ini").string()},
        {"installed, no home", {}, "prefix/games/puzzle", "x", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::map<std::string, std::string> variables;
        for (const auto& [name, value] : test.variables)
            variables[name] = value[0] == '/' ? (Root / value.substr(1)).string() : value;
        // The leading slash is skipped because joining an absolute path to Root would discard
        // Root: "/logs/log.txt" becomes logs/log.txt below it.
        const std::string log = test.log[0] == '/' ? (Root / (test.log + 1)).string() : test.log;
        // Answers like getenv, with null for an unset name. The pointers refer into the variables
        // map, which must stay unchanged while Locate uses them.
        const LogLocator::Environment environment = [&variables](const char* name)
        {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        };
#ifdef _WIN32
        if (std::string(test.program).rfind("prefix", 0) == 0)
            continue; // Windows programs keep their files beside them
#endif
        EXPECT_EQ(Settings::Locate(log, (Root / test.program).string(), environment), test.expected);
    }
}

TEST_F(SettingsTest, ValuesRoundTripAndUnknownLinesStay)
{
    const fs::path path = Root / "config/puzzle/settings.ini";
    Settings settings(path.string());
    // A missing file is no failure: loading succeeds with no values, as on a first start.
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.Get("language"), "");
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(Root / "config")) << "nothing changed, nothing written";

    settings.Set("language", "en");
    settings.Set("window", "800x600");
    ASSERT_TRUE(settings.Save());
#ifndef _WIN32
    // The folder that Save creates is open to its owner alone.
    EXPECT_EQ(fs::status(Root / "config").permissions(), fs::perms::owner_all);
#endif
    // The temporary stream closes at the end of this statement, so the added lines are on disk
    // before the next Load.
    std::ofstream(path, std::ios::app) << "# kept\nnewer.key = value\n";

    Settings again(path.string());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Get("window"), "800x600");
    EXPECT_EQ(again.Get("newer.key"), "value");
    again.Set("language", "");
    again.Set("window", "1200x900");
    ASSERT_TRUE(again.Save());
    // Setting language to an empty value removed its line, window changed in its old place, and
    // the comment stayed. The unknown key stayed too, written without the spaces around its equals
    // sign.
    EXPECT_EQ(Read(path), "window=1200x900\n# kept\nnewer.key=value\n");
}

// Where the folder the log was named in refused new files, the settings it holds from earlier runs
// are where the player's own start: read while the player's own file is missing, written to the
// player's own with the first change, never written themselves.
TEST_F(SettingsTest, TheRefusingFoldersSettingsAreWhereThePlayersOwnStart)
{
    EXPECT_EQ(Settings::LocateSeed("log.txt", false), "");
    EXPECT_EQ(Settings::LocateSeed("log.txt", true), "settings.ini");
    // Only the file name is replaced, so the seed lies beside the log.
    EXPECT_EQ(Settings::LocateSeed((Root / "unpacked/log.txt").string(), true),
              (Root / "unpacked/settings.ini").string());

    fs::create_directories(Root / "unpacked");
    const fs::path seed = Root / "unpacked/settings.ini";
    const fs::path own = Root / "state/puzzle/settings.ini";
    std::ofstream(seed) << "# mine\nwindow=800x600\n";
    Settings settings(own.string(), seed.string());
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.Get("window"), "800x600");
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(own)) << "nothing changed, nothing written";
    settings.Set("language", "en");
    ASSERT_TRUE(settings.Save());
    // The first change writes the seed's lines along with the new one, comment included; otherwise
    // window would be lost once this file takes over.
    EXPECT_EQ(Read(own), "# mine\nwindow=800x600\nlanguage=en\n");
    EXPECT_EQ(Read(seed), "# mine\nwindow=800x600\n");

    // Once the player's own file is there, it holds.
    std::ofstream(seed) << "window=1000x900\n";
    Settings again(own.string(), seed.string());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Get("window"), "800x600");

    // A seed that is no usable file is reported, and the player's own starts empty.
    fs::remove(own);
    // The player's own file had to go as well, since the seed is consulted only while that one is
    // missing.
    fs::remove(seed);
    fs::create_directory(seed);
    Settings refused(own.string(), seed.string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(refused.Load());
    refused.Set("language", "ru");
    // Saving works although Load failed: a folder in the seed's place holds no settings that the
    // new file could hide.
    EXPECT_TRUE(refused.Save());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zorvane: cannot read the settings file " + seed.string() + ": it is not a regular file\n");
    EXPECT_EQ(Read(own), "language=ru\n");
    EXPECT_TRUE(fs::is_directory(seed));
}

#ifndef _WIN32
// A regular file to stat whose every read fails (EIO): reported, and the program goes on. The
// player's own file is never saved over; a seed is never hidden by a file of the player's own.
TEST_F(SettingsTest, AFailedReadIsReportedAndNothingHidesTheFile)
{
    const fs::path own = Root / "state/puzzle/settings.ini";
    const fs::path seed = Root / "unpacked/settings.ini";
    fs::create_directories(Root / "unpacked");
    fs::create_directories(Root / "state/puzzle");
    // Checks of the file type follow the link, so the path passes as a regular file and the
    // failure comes only with the read.
    fs::create_symlink("/proc/self/mem", own);
    Settings failing(own.string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(failing.Load());
    failing.Set("language", "en");
    // Refused even though a value was changed, because writing would replace contents that Load
    // never saw.
    EXPECT_FALSE(failing.Save());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zorvane: cannot read the settings file " + own.string() +
                  ": it cannot be read: Input/output error\n"
                  "zorvane: cannot replace the settings file " +
                  own.string() + ": it could not be read when the program started\n");
    // The link itself must still be there; a save that put a new file in its place would have
    // removed it.
    EXPECT_TRUE(fs::is_symlink(own));

    fs::remove(own);
    fs::create_symlink("/proc/self/mem", seed);
    Settings failed(own.string(), seed.string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(failed.Load());
    failed.Set("language", "ru");
    // The player's own file does not exist, yet saving is refused: once written, it would be read
    // instead of the seed, and the seed's settings would no longer be found.
    EXPECT_FALSE(failed.Save());
    const std::string said = testing::internal::GetCapturedStderr();
    // Searches for a part of the output, since the failed Load has already written its own message
    // before this one.
    EXPECT_NE(said.find("cannot replace the settings file " + own.string() + ": " + seed.string() +
                        ", which it starts from, could not be read"),
              std::string::npos)
        << said;
    EXPECT_FALSE(fs::exists(own));
    EXPECT_TRUE(fs::is_symlink(seed));
}
#endif

// A folder at the player's own path blocks saving, unlike a folder in the seed's place. The
// changed value still holds in memory, so the program can use it until it ends.
TEST_F(SettingsTest, AnUnreadableFileIsNeverSavedOver)
{
    fs::create_directories(Root / "settings.ini"); // a folder where the file should be
    Settings settings((Root / "settings.ini").string());
    EXPECT_FALSE(settings.Load());
    settings.Set("language", "en");
    EXPECT_EQ(settings.Get("language"), "en");
    EXPECT_FALSE(settings.Save());
    EXPECT_TRUE(fs::is_directory(Root / "settings.ini"));
}

} // namespace
