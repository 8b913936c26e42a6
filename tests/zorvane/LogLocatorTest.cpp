#include "LogLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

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
        Root = fs::temp_directory_path() /
               ("zorvane-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root);
        fs::create_directories(Root / "prefix/games");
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
                const auto found = Variables.find(variable);
                return found == Variables.end() ? nullptr : found->second.c_str();
            },
            problem);
    }

    fs::path Root;
    std::map<std::string, std::string> Variables;
};

TEST_F(LogLocatorTest, InstalledProgramLogsInItsStateFolder)
{
    const fs::path installed = Root / "prefix/games/puzzle";
    std::string problem;
    EXPECT_EQ(Locate(installed, problem), (Root / "home/.local/state/puzzle/log.txt").string());
    EXPECT_EQ(problem, "");
    EXPECT_EQ(fs::status(Root / "home/.local/state/puzzle").permissions(), fs::perms::owner_all);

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
    EXPECT_EQ(Locate(Root / "prefix/games/puzzle", problem, "/var/tmp/engine.log"), "/var/tmp/engine.log");
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(fs::exists(Root / "home/.local"));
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
        Variables.clear();
        if (test.home != nullptr)
            Variables["HOME"] = (Root / test.home).string();
        if (std::string(test.home ? test.home : "") == "home")
            std::ofstream(Root / "home/.local") << "a file";
        std::string problem;
        EXPECT_EQ(Locate(Root / "prefix/games/puzzle", problem), "");
        EXPECT_NE(problem.find(test.reason), std::string::npos) << problem;
        EXPECT_NE(problem.find("runs without a log"), std::string::npos) << problem;
    }
}

} // namespace
