#include "LogCapture.h"
#include "TempFolder.h"
#include "frame/SettingsClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Engine;
namespace fs = std::filesystem;

namespace
{

TEST(Settings, KeepsWhatItDoesNotKnowAndChangesOnlyItsLine)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    folder.Write("Settings.ini", "# chosen by the player\n"
                                 "window = 1600x1200\n"
                                 "future.option=on\n"
                                 "not a setting\n"
                                 "language=ru\n"
                                 "language=en\n");
    SettingsClass settings(folder.File("Settings.ini"));
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.Get("window"), "1600x1200");
    EXPECT_EQ(settings.Get("language"), "en"); // the later line wins
    EXPECT_EQ(settings.Get("missing"), "");

    settings.Set("window", "1000x900");
    settings.Set("fullscreen", "1");
    settings.Set("future.option", ""); // removes the line
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(folder.Read("Settings.ini"), "# chosen by the player\n"
                                           "window=1000x900\n"
                                           "not a setting\n"
                                           "language=ru\n"
                                           "language=en\n"
                                           "fullscreen=1\n");
    SettingsClass again(folder.File("Settings.ini"));
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Get("window"), "1000x900");
    EXPECT_EQ(again.Get("fullscreen"), "1");
    EXPECT_EQ(log.Body(), "");
}

TEST(Settings, NothingIsWrittenUntilAValueChanges)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.File("config/vastrel/Settings.ini");
    SettingsClass settings(path);
    ASSERT_TRUE(settings.Load()); // no file yet: an empty store
    settings.Set("language", "");
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(folder.File("config"))) << "a player who changes nothing finds nothing new";

    // Keys that are not keys and values of more than one line are refused, not written.
    settings.Set("bad key", "1");
    settings.Set("window", "1\n2");
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(folder.File("config")));

    settings.Set("window", "800x600");
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(folder.Read("config/vastrel/Settings.ini"), "window=800x600\n");
#ifndef _WIN32
    EXPECT_EQ(fs::status(folder.File("config")).permissions(), fs::perms::owner_all);
#endif
    const auto written = fs::last_write_time(path);
    settings.Set("window", "800x600"); // the same value is no change
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(fs::last_write_time(path), written);
}

TEST(Settings, AFileThatCannotBeReadIsReportedAndNeverSavedOver)
{
    struct Case
    {
        const char* name;
        void (*make)(const TestSupport::TempFolder&);
        const char* reason;
    };
    const Case cases[] = {
        {"a folder",
         [](const TestSupport::TempFolder& folder) { fs::create_directory(folder.File("Settings.ini")); },
         "not a regular file"},
        {"too large",
         [](const TestSupport::TempFolder& folder)
         { folder.Write("Settings.ini", std::string(SettingsClass::MaximumSize + 1, '#')); },
         "larger than"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        TestSupport::LogCapture log;
        TestSupport::TempFolder folder;
        test.make(folder);
        SettingsClass settings(folder.File("Settings.ini"));
        EXPECT_FALSE(settings.Load());
        EXPECT_NE(log.Body().find(test.reason), std::string::npos) << log.Body();
        settings.Set("window", "800x600");
        EXPECT_EQ(settings.Get("window"), "800x600"); // the run keeps the choice
        EXPECT_FALSE(settings.Save());
        EXPECT_NE(log.Body().find("could not be read when the game started"), std::string::npos)
            << log.Body();
        if (fs::is_regular_file(folder.File("Settings.ini")))
        {
            EXPECT_EQ(fs::file_size(folder.File("Settings.ini")), SettingsClass::MaximumSize + 1);
        }
    }
}

TEST(Settings, AFolderThatCannotBeMadeIsReported)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    folder.Write("config", "a file where the folder must go");
    SettingsClass settings(folder.File("config/vastrel/Settings.ini"));
    ASSERT_TRUE(settings.Load());
    settings.Set("language", "en");
    EXPECT_FALSE(settings.Save());
    EXPECT_NE(log.Body().find("Unable to save the settings file"), std::string::npos) << log.Body();
}

TEST(Settings, WithoutAPathTheyLastForTheRun)
{
    SettingsClass settings("");
    ASSERT_TRUE(settings.Load());
    settings.Set("language", "en");
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(settings.Get("language"), "en");
}

} // namespace
