#include "platform/FileLocator.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>
#ifndef _WIN32
#include "AsUnprivilegedUser.h"
#endif

namespace fs = std::filesystem;
using Engine::FileLocations;
using Engine::FileLocator;

namespace
{

// A temporary tree with an installed program (games/ beside share/vastrel/), a build-tree-like
// program folder holding its own data, a home folder and a working folder; the working folder is
// restored after each test.
class FileLocatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Previous = fs::current_path();
        for (const char* folder : {"prefix/games", "home", "work", "unpacked"})
            fs::create_directories(Root(folder));
        fs::create_directories(fs::path(Root("prefix/games")) / FileLocator::InstalledData);
        Touch(fs::path(Root("prefix/games")) / FileLocator::InstalledData / FileLocator::Marker);
        Touch(fs::path(Root("unpacked")) / FileLocator::Marker);
        fs::current_path(Root("work"));
        Variables["HOME"] = Root("home");
    }
    void TearDown() override { fs::current_path(Previous); }

    std::string Root(const std::string& name) const { return Folder.File(name); }
    static void Touch(const fs::path& path) { std::ofstream(path) << "<Widgets/>"; }

    FileLocator Locator(const std::string& programFolder)
    {
        return FileLocator(programFolder,
                           [this](const char* name)
                           {
                               const auto found = Variables.find(name);
                               return found == Variables.end() ? nullptr : found->second.c_str();
                           });
    }

    TestSupport::TempFolder Folder;
    fs::path Previous;
    std::map<std::string, std::string> Variables;
};

TEST_F(FileLocatorTest, InstalledProgramReadsBesideItselfAndWritesInTheXdgFolders)
{
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> variables; // beside HOME
        const char* progress;                         // under the temporary root
        const char* log;
    };
    const Case cases[] = {
        {"defaults under HOME",
         {},
         "home/.local/share/vastrel/Player.xml",
         "home/.local/state/vastrel/Log.html"},
        {"XDG variables",
         {{"XDG_DATA_HOME", "/data"}, {"XDG_STATE_HOME", "/state"}},
         "data/vastrel/Player.xml",
         "state/vastrel/Log.html"},
        {"relative XDG variables are ignored",
         {{"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"}},
         "home/.local/share/vastrel/Player.xml",
         "home/.local/state/vastrel/Log.html"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        for (const auto& [name, value] : test.variables)
            Variables[name] = value[0] == '/' ? Root(value.substr(1)) : value;
        fs::current_path(Root("unpacked")); // the program's own tree wins over a data folder here
        // Player files in an installed data folder are nobody's: an installed program never read there.
        Touch(fs::path(Root("prefix/share/vastrel/Player.xml")));

        const FileLocator locator = Locator(Root("prefix/games"));
        EXPECT_TRUE(locator.IsInstalled());
        EXPECT_EQ(locator.GetDataFolder(),
                  fs::path(Root("prefix/share/vastrel")).lexically_normal().string());
        const FileLocations files = locator.Prepare();

        EXPECT_TRUE(files.Problems.empty()) << files.Problems.front();
        EXPECT_EQ(files.ProgressPath, Root(test.progress));
        EXPECT_EQ(files.LogPath, Root(test.log));
        EXPECT_EQ(files.ProgressSeedPath, "");
        EXPECT_TRUE(fs::equivalent(fs::current_path(), Root("prefix/share/vastrel")));
        for (const std::string& path : {files.ProgressPath, files.LogPath})
            EXPECT_EQ(fs::status(fs::path(path).parent_path()).permissions(), fs::perms::owner_all) << path;
        Variables = {{"HOME", Root("home")}};
    }
}

TEST_F(FileLocatorTest, ProgramStartedInAFolderWithItsDataWritesThere)
{
    // The working folder holds the data: the build tree's run folder, as the game always ran.
    fs::current_path(Root("unpacked"));
    FileLocator here = Locator(Root("elsewhere"));
    EXPECT_FALSE(here.IsInstalled());
    EXPECT_EQ(here.GetDataFolder(), "");
    FileLocations files = here.Prepare();
    EXPECT_EQ(files.LogPath, "Log.html");
    EXPECT_EQ(files.ProgressPath, "Player.xml");
    EXPECT_TRUE(files.Problems.empty());
    EXPECT_TRUE(files.Notes.empty());
    // The test of the folder leaves nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Root("unpacked")), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), Root("unpacked")));

    // Started from elsewhere, a program whose own folder holds the data (an unpacked archive)
    // works in its own folder.
    fs::current_path(Root("work"));
    FileLocator beside = Locator(Root("unpacked"));
    EXPECT_FALSE(beside.IsInstalled());
    EXPECT_EQ(beside.GetDataFolder(), Root("unpacked"));
    Touch(fs::path(Root("unpacked/Settings.ini")));
    files = beside.Prepare();
    EXPECT_EQ(files.ProgressPath, "Player.xml");
    EXPECT_EQ(files.SettingsSeedPath, "") << "a folder that takes files is read and written alike";
    EXPECT_TRUE(fs::equivalent(fs::current_path(), Root("unpacked")));

    // Neither: the working folder stays and the loaders report what is missing.
    fs::current_path(Root("work"));
    EXPECT_EQ(Locator(Root("home")).GetDataFolder(), "");
    EXPECT_FALSE(fs::exists(Root("home/.local")));
}

TEST_F(FileLocatorTest, MissingOrUnwritableHomeIsReportedAndLeavesNoPath)
{
    struct Case
    {
        const char* name;
        const char* home; // null: unset
        const char* reason;
    };
    const Case cases[] = {
        {"HOME unset", nullptr, "HOME is not set"},
        {"HOME empty", "", "HOME is not set"},
        {"HOME missing", "/missing", "does not exist"},
        // A file where a folder must go stops even the superuser.
        {"HOME blocked", "/home", "Cannot create the folder for"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Variables.clear();
        if (test.home != nullptr)
            Variables["HOME"] = *test.home == '/' ? Root(test.home + 1) : test.home;
        fs::remove_all(Root("home"));
        fs::create_directories(Root("home"));
        if (std::string(test.name) == "HOME blocked")
            std::ofstream(Root("home/.local")) << "a file";

        const FileLocations files = Locator(Root("prefix/games")).Prepare();
        EXPECT_EQ(files.ProgressPath, "");
        EXPECT_EQ(files.LogPath, "");
        ASSERT_EQ(files.Problems.size(), 2u);
        EXPECT_NE(files.Problems[0].find(test.reason), std::string::npos) << files.Problems[0];
        EXPECT_NE(files.Problems[0].find("will not remember your progress"), std::string::npos);
        EXPECT_NE(files.Problems[1].find("without a log"), std::string::npos) << files.Problems[1];
    }
}

TEST_F(FileLocatorTest, OneBlockedFolderLeavesTheOther)
{
    Variables["XDG_STATE_HOME"] = Root("home/state-file");
    std::ofstream(Root("home/state-file")) << "a file";
    const FileLocations files = Locator(Root("prefix/games")).Prepare();
    EXPECT_EQ(files.ProgressPath, Root("home/.local/share/vastrel/Player.xml"));
    EXPECT_EQ(files.LogPath, "");
    ASSERT_EQ(files.Problems.size(), 1u);
    EXPECT_NE(files.Problems[0].find(Root("home/state-file/vastrel")), std::string::npos)
        << files.Problems[0];
}

// Two first starts at once: a folder that the other made meanwhile is no failure.
TEST_F(FileLocatorTest, StartsAtOnceShareTheFoldersTheyMake)
{
    const FileLocator locator = Locator(Root("prefix/games"));
    for (int round = 0; round < 100; ++round)
    {
        const std::string base = Root("home/race" + std::to_string(round));
        Variables["XDG_DATA_HOME"] = base + "/a/b/c/data";
        Variables["XDG_STATE_HOME"] = base + "/a/b/c/state";
        std::vector<FileLocations> results(4);
        std::vector<std::thread> starts;
        for (FileLocations& result : results)
            starts.emplace_back([&locator, &result] { result = locator.Prepare(); });
        for (std::thread& start : starts)
            start.join();
        for (const FileLocations& result : results)
        {
            ASSERT_TRUE(result.Problems.empty()) << "round " << round << ": " << result.Problems.front();
            EXPECT_EQ(result.ProgressPath, base + "/a/b/c/data/vastrel/Player.xml");
        }
        EXPECT_EQ(fs::status(base + "/a/b/c/data/vastrel").permissions(), fs::perms::owner_all);
    }
}

#ifndef _WIN32
// A program that is not installed, in a folder that refuses new files (an archive unpacked in a
// system folder, a read-only share), keeps the player's files where an installed one does and
// says where in a note, not in a box. The player's files that the folder holds from earlier runs
// are where the player's own files start.
TEST_F(FileLocatorTest, UnwritableProgramFolderSendsThePlayersFilesToTheirOwnFolders)
{
    fs::permissions(Folder.Path(), fs::perms(0755));
    fs::permissions(Root("home"), fs::perms(0777));
    fs::permissions(Root("work"), fs::perms(0777));
    for (const bool holds : {false, true})
    {
        SCOPED_TRACE(holds ? "the folder holds the player's files" : "the folder holds none");
        if (holds)
        {
            std::ofstream(Root("unpacked/Player.xml")) << "<Settings/>";
            std::ofstream(Root("unpacked/Settings.ini")) << "language=en\n";
        }
        fs::permissions(Root("unpacked"), fs::perms(0555));
        const auto check = [this, holds]
        {
            fs::current_path(Root("work"));
            const FileLocations files = Locator(Root("unpacked")).Prepare();
            EXPECT_TRUE(fs::equivalent(fs::current_path(), Root("unpacked")));
            EXPECT_EQ(files.ProgressPath, Root("home/.local/share/vastrel/Player.xml"));
            EXPECT_EQ(files.LogPath, Root("home/.local/state/vastrel/Log.html"));
            EXPECT_EQ(files.SettingsPath, Root("home/.config/vastrel/Settings.ini"));
            EXPECT_EQ(files.ProgressSeedPath, holds ? Root("unpacked/Player.xml") : "");
            EXPECT_EQ(files.SettingsSeedPath, holds ? Root("unpacked/Settings.ini") : "");
            EXPECT_TRUE(files.Problems.empty());
            ASSERT_EQ(files.Notes.size(), 1u);
            EXPECT_EQ(files.Notes[0], "The folder \"" + Root("unpacked") +
                                          "\" cannot be written: the player's progress is kept in \"" +
                                          files.ProgressPath + "\" and the log in \"" + files.LogPath +
                                          "\".");
        };
        TestSupport::AsUnprivilegedUser(check);
        fs::permissions(Root("unpacked"), fs::perms(0755));
        EXPECT_EQ(fs::exists(Root("unpacked/Player.xml")), holds);
    }
}
#endif

} // namespace
