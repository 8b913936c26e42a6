/*
 * Checks which path is chosen for the log from a program's path, the wanted name and the
 * environment. Locate asks for variables through a function, so the tests change a map and leave
 * the real environment alone. Its answer has three parts: the path, which is empty when there is
 * no place for a log, the problem that explains an empty path, and a note when the log had to
 * move. The folders are real ones in a temporary tree, because the choice depends on what exists
 * and what can be written.
 */
#include "LogLocator.h"
#include "AsUnprivilegedUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Zorvane::LogLocator;

namespace
{

// A temporary tree: an installed program PREFIX/games/NAME with its data folder, a program of
// the build tree (no data folder of its name) and a home folder.
class LogLocatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the folder's name, so tests that run at the same time in
        // separate processes do not share a tree.
        Root = fs::temp_directory_path() /
               ("zorvane-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name.
        fs::remove_all(Root);
        fs::create_directories(Root / "prefix/games");
        // This data folder, which bears the program's name, is what makes prefix/games/puzzle
        // count as installed.
        fs::create_directories(Root / "prefix/games" / LogLocator::InstalledData / "puzzle");
        fs::create_directories(Root / "build/bin");
        fs::create_directories(Root / "home");
        Variables["HOME"] = (Root / "home").string();
    }
    void TearDown() override { fs::remove_all(Root); }

    std::string Locate(const fs::path& program, std::string& problem, const std::string& name = "log.txt")
    {
        return LogLocator::Locate(
            name, program.string(),
            [this](const char* variable)
            {
                // Like getenv, the lookup gives null for an unset variable. The pointer leads into
                // the map's own string, so it holds only until that entry changes.
                const auto found = Variables.find(variable);
                return found == Variables.end() ? nullptr : found->second.c_str();
            },
            problem, Note);
    }

    std::string Note;

    fs::path Root;
    std::map<std::string, std::string> Variables;
};

TEST_F(LogLocatorTest, InstalledProgramLogsInItsStateFolder)
{
    const fs::path installed = Root / "prefix/games/puzzle";
    std::string problem;
    EXPECT_EQ(Locate(installed, problem), (Root / "home/.local/state/puzzle/log.txt").string());
    EXPECT_EQ(problem, "");
    // The new folder is open to its owner alone.
    EXPECT_EQ(fs::status(Root / "home/.local/state/puzzle").permissions(), fs::perms::owner_all);

    // XDG_STATE_HOME wins over HOME, which is still set here.
    Variables["XDG_STATE_HOME"] = (Root / "state").string();
    EXPECT_EQ(Locate(installed, problem), (Root / "state/puzzle/log.txt").string());
    Variables["XDG_STATE_HOME"] = "state"; // relative: ignored
    EXPECT_EQ(Locate(installed, problem), (Root / "home/.local/state/puzzle/log.txt").string());
    EXPECT_EQ(problem, "");
}

TEST_F(LogLocatorTest, OtherProgramsLogAsNamed)
{
    std::string problem;
    EXPECT_EQ(Locate(Root / "build/bin/game", problem), "log.txt");
    EXPECT_EQ(Locate("", problem), "log.txt");
    // Another program in the installed folder has no data folder of its name.
    EXPECT_EQ(Locate(Root / "prefix/games/other", problem), "log.txt");
    // An absolute name is kept even for the installed program, which would otherwise log in its
    // state folder.
    EXPECT_EQ(Locate(Root / "prefix/games/puzzle", problem, "/var/tmp/engine.log"), "/var/tmp/engine.log");
    EXPECT_EQ(problem, "");
    EXPECT_EQ(Note, "");
    // Choosing the name as given must not create folders in the home as a side effect.
    EXPECT_FALSE(fs::exists(Root / "home/.local"));
}

// Two first starts at once: a folder that the other made meanwhile is no failure.
TEST_F(LogLocatorTest, StartsAtOnceShareTheFoldersTheyMake)
{
    for (int round = 0; round < 100; ++round)
    {
        // A fresh path with several missing levels in each round gives the four threads something
        // to create at the same moment.
        const fs::path state = Root / ("race" + std::to_string(round)) / "a/b/c";
        Variables["XDG_STATE_HOME"] = state.string();
        std::string problems[4];
        std::vector<std::thread> starts;
        for (std::string& problem : problems)
            starts.emplace_back(
                [this, &problem]
                {
                    // Each thread has a note and a problem of its own, since the fixture's Note
                    // would be written by all four at once. The map is shared, but is only read
                    // while they run.
                    std::string note;
                    LogLocator::Locate(
                        "log.txt", (Root / "prefix/games/puzzle").string(),
                        [this](const char* variable)
                        {
                            const auto found = Variables.find(variable);
                            return found == Variables.end() ? nullptr : found->second.c_str();
                        },
                        problem, note);
                });
        // All threads are joined before the first ASSERT, whose early return would otherwise
        // destroy running threads and end the program.
        for (std::thread& start : starts)
            start.join();
        for (const std::string& problem : problems)
            ASSERT_EQ(problem, "") << "round " << round;
        EXPECT_EQ(fs::status(state / "puzzle").permissions(), fs::perms::owner_all);
    }
}

// A program that is not installed, in a working folder that refuses new files, logs in the
// player's state folder under the program's name and says where.
TEST_F(LogLocatorTest, UnwritableWorkingFolderSendsTheLogToThePlayersFolder)
{
    fs::create_directories(Root / "unpacked");
    // The check runs as another user, who must be able to pass through the root, create folders in
    // the home and be refused in "unpacked".
    fs::permissions(Root, fs::perms(0755));
    fs::permissions(Root / "home", fs::perms(0777));
    fs::permissions(Root / "unpacked", fs::perms(0555));
    const fs::path previous = fs::current_path();
    // Run without privileges because root may write to a folder whatever its permission bits say.
    // The working folder is changed inside, since the log's relative name is tried there.
    const auto check = [this]
    {
        fs::current_path(Root / "unpacked");
        std::string problem;
        const std::string expected =
            (Root / "home/.local/state" / LogLocator::ProgramName / "log.txt").string();
        EXPECT_EQ(Locate(Root / "unpacked/game", problem), expected);
        EXPECT_EQ(problem, "");
        EXPECT_EQ(Note, "The folder \"" + (Root / "unpacked").string() +
                            "\" cannot be written: the log is kept in \"" + expected + "\".");
        EXPECT_EQ(fs::status(fs::path(expected).parent_path()).permissions(), fs::perms::owner_all);
    };
    TestSupport::AsUnprivilegedUser(check);
    // The working folder moves out of the tree and "unpacked" becomes writable again, so that
    // TearDown can remove everything.
    fs::current_path(previous);
    fs::permissions(Root / "unpacked", fs::perms(0755));
    EXPECT_TRUE(fs::is_empty(Root / "unpacked")) << "the test of the folder leaves nothing behind";
}

TEST_F(LogLocatorTest, WithoutAHomeTheGameRunsWithoutALog)
{
    struct Case
    {
        const char* name;
        const char* home; // null: unset; relative: under the temporary root
        const char* reason;
    };
    const Case cases[] = {
        {"HOME unset", nullptr, "HOME is not set"},
        {"HOME missing", "missing", "does not exist"},
        {"HOME blocked by a file", "home", "Cannot create the folder for the log"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Removes the HOME that SetUp has set, so that each case starts with no variables at all.
        Variables.clear();
        if (test.home != nullptr)
            Variables["HOME"] = (Root / test.home).string();
        // A regular file named .local stands where a folder is needed, so creating .local/state
        // below it fails for root too. The inner choice is there because a std::string must not be
        // built from null.
        if (std::string(test.home ? test.home : "") == "home")
            std::ofstream(Root / "home/.local") << "a file";
        std::string problem;
        // The installed program is used because it wants the state folder from the start, whatever
        // the working folder allows.
        EXPECT_EQ(Locate(Root / "prefix/games/puzzle", problem), "");
        EXPECT_NE(problem.find(test.reason), std::string::npos) << problem;
        // Besides the reason, the message must tell the player what follows from it.
        EXPECT_NE(problem.find("runs without a log"), std::string::npos) << problem;
    }
}

} // namespace
