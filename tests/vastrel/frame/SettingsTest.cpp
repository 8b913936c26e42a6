/*
 * Checks a store of key=value lines kept in a text file, mostly by loading it, changing values,
 * saving, and comparing the file's exact text. Load comes first, Set changes the values in memory,
 * and Save writes them out only after a real change. Tests with files work in a TempFolder, and
 * LogCapture shows what was reported. The later tests cover a second file that the store starts
 * from, and failures to read or write.
 */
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

// The file carries a comment, spaces around a "=", a line without one and a key given twice,
// because a save must return whatever was not set exactly as it was found.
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

    // A known key is rewritten in its own place, losing the spaces around "=", while the new key
    // "fullscreen" goes to the end of the file.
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
    // A fresh store proves that the saved text reads back, not only that it looks right.
    SettingsClass again(folder.File("Settings.ini"));
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Get("window"), "1000x900");
    EXPECT_EQ(again.Get("fullscreen"), "1");
    // Neither the malformed line nor the repeated key is worth a message, in the first load or the
    // second.
    EXPECT_EQ(log.Body(), "");
}

TEST(Settings, NothingIsWrittenUntilAValueChanges)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.File("config/vastrel/Settings.ini");
    SettingsClass settings(path);
    ASSERT_TRUE(settings.Load()); // no file yet: an empty store
    // An empty value means removal, and removing a key that is absent changes nothing, so the Save
    // below has nothing to write.
    settings.Set("language", "");
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(folder.File("config"))) << "a player who changes nothing finds nothing new";

    // Keys that are not keys and values of more than one line are refused, not written.
    settings.Set("bad key", "1");
    settings.Set("window", "1\n2");
    // A refused Set does not make the store fail: Save still succeeds, with nothing to do.
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(folder.File("config")));

    // The first real change creates both missing folders along with the file.
    settings.Set("window", "800x600");
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(folder.Read("config/vastrel/Settings.ini"), "window=800x600\n");
#ifndef _WIN32
    // The created folder is open to its owner alone (0700).
    EXPECT_EQ(fs::status(folder.File("config")).permissions(), fs::perms::owner_all);
#endif
    // An equal time stamp stands for "not rewritten", which shows a rewrite only as finely as the
    // file system keeps time.
    const auto written = fs::last_write_time(path);
    settings.Set("window", "800x600"); // the same value is no change
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(fs::last_write_time(path), written);
}

TEST(Settings, AFileThatCannotBeReadIsReportedAndNeverSavedOver)
{
    // make is a plain function pointer, so the lambdas in the table must capture nothing and
    // receive the folder as an argument.
    struct Case
    {
        const char* name;
        void (*make)(const TestSupport::TempFolder&);
        const char* reason;
    };
    // One byte over MaximumSize is the smallest size that must be refused; the bytes are all "#",
    // so the size is the only thing to object to.
    const Case cases[] = {
        {"a folder",
         [](const TestSupport::TempFolder& folder) { fs::create_directory(folder.File("Settings.ini")); },
         "is a folder"},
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
        // Set worked in memory, but writing now would replace contents that were never read, so
        // Save has to fail.
        EXPECT_FALSE(settings.Save());
        EXPECT_NE(log.Body().find("could not be read when the game started"), std::string::npos)
            << log.Body();
        // Only the large file can be measured; its unchanged size shows that Save did not replace
        // it with the single short line.
        if (fs::is_regular_file(folder.File("Settings.ini")))
        {
            EXPECT_EQ(fs::file_size(folder.File("Settings.ini")), SettingsClass::MaximumSize + 1);
        }
    }
}

// Where the program's folder refuses new files but holds the settings of earlier runs, that file is
// where the player's own starts: its lines are read while the player's own file is missing, and go
// to the player's own file with the first change; it is only ever read.
TEST(Settings, TheProgramFoldersFileIsWhereThePlayersOwnStarts)
{
    struct Case
    {
        const char* name;
        void (*make)(const TestSupport::TempFolder&); // the seed, beside anything else
        const char* own;                              // null: no such file
        bool loaded;
        const char* window; // read
        const char* saved;  // the player's own file after a change; null: not saved
        const char* said;   // in the log
    };
    // In "the seed alone" the comment and the window line both move to the player's file, with the
    // new key after them. In "both" the seed adds nothing: its "# mine" is absent from the saved
    // text, so the two files are not merged.
    const Case cases[] = {
        {"the seed alone",
         [](const TestSupport::TempFolder& folder)
         { folder.Write("program/Settings.ini", "# mine\nwindow=1000x900\n"); },
         nullptr, true, "1000x900", "# mine\nwindow=1000x900\nlanguage=en\n", ""},
        {"both",
         [](const TestSupport::TempFolder& folder)
         { folder.Write("program/Settings.ini", "# mine\nwindow=1000x900\n"); },
         "window=800x600\n", true, "800x600", "window=800x600\nlanguage=en\n", ""},
        {"neither", [](const TestSupport::TempFolder&) {}, nullptr, true, "", "language=en\n", ""},
        // No usable file is no loss: the player's own starts empty.
        {"a folder for a seed",
         [](const TestSupport::TempFolder& folder)
         { fs::create_directory(folder.File("program/Settings.ini")); },
         nullptr, false, "", "language=en\n", "is a folder"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        TestSupport::LogCapture log;
        TestSupport::TempFolder folder;
        fs::create_directory(folder.File("program"));
        test.make(folder);
        // Gives an empty text for a missing seed or a folder in its place, so the comparison
        // before and after works for every row. symlink_status does not follow links, so a link
        // put in place of the file would also show up as a change.
        const auto seed = [&folder]
        {
            const std::string path = folder.File("program/Settings.ini");
            return fs::is_regular_file(fs::symlink_status(path)) ? folder.Read("program/Settings.ini") : "";
        };
        const std::string seedBefore = seed();
        if (test.own != nullptr)
            folder.Write("Settings.ini", test.own);
        SettingsClass settings(folder.File("Settings.ini"), folder.File("program/Settings.ini"));
        EXPECT_EQ(settings.Load(), test.loaded);
        EXPECT_EQ(settings.Get("window"), test.window);
        // This Save comes before any Set: lines taken from the seed do not count as a change and
        // must not create the player's file yet.
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(fs::exists(folder.File("Settings.ini")), test.own != nullptr)
            << "nothing changed, nothing written";

        // After the folder seed Load returned false, yet this Save must work: unlike an unreadable
        // file of the player's own, such a seed holds no settings that a save could hide.
        settings.Set("language", "en");
        EXPECT_EQ(settings.Save(), test.saved != nullptr);
        if (test.saved != nullptr)
        {
            EXPECT_EQ(folder.Read("Settings.ini"), test.saved);
        }
        else
        {
            EXPECT_FALSE(fs::exists(folder.File("Settings.ini")));
        }
        EXPECT_EQ(seed(), seedBefore) << "the seed is only read";
        // Counts the entries of the program folder, so that a temporary or backup file left beside
        // the seed would fail the test too.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("program")), fs::directory_iterator()),
                  std::string(test.name) == "neither" ? 0 : 1);
        // A row without a message demands a wholly empty log, not merely the absence of a known
        // text.
        if (*test.said == 0)
        {
            EXPECT_EQ(log.Body(), "");
        }
        else
        {
            EXPECT_NE(log.Body().find(test.said), std::string::npos) << log.Body();
        }
    }
}

#ifndef _WIN32
// A seed whose read fails (a regular file to stat, whose reads fail with EIO) may be read by the
// next run: nothing may hide it until then, so the store is never saved.
TEST(Settings, ASeedThatFailsToReadStopsTheSaves)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    // The store sees an ordinary file until it reads, so the failure comes from the read itself
    // and not from the check of the file's kind.
    fs::create_symlink("/proc/self/mem", folder.File("Seed.ini"));
    SettingsClass settings(folder.File("Settings.ini"), folder.File("Seed.ini"));
    EXPECT_FALSE(settings.Load());
    settings.Set("language", "en");
    EXPECT_FALSE(settings.Save());
    EXPECT_FALSE(fs::exists(folder.File("Settings.ini")));
    // Still a link: the seed was neither replaced nor removed.
    EXPECT_TRUE(fs::is_symlink(folder.File("Seed.ini")));
    // Exactly one message from Load and, below, one from Save, which names both the file not
    // written and the seed that prevents it.
    EXPECT_EQ(log.Errors("Unable to read file '" + folder.File("Seed.ini") + "': Input/output error!"), 1)
        << log.Body();
    EXPECT_EQ(log.Errors("Unable to replace the settings file '" + folder.File("Settings.ini") + "': '" +
                         folder.File("Seed.ini") +
                         "', which it starts from, could not be read when the game started!"),
              1)
        << log.Body();
}
#endif

TEST(Settings, AFolderThatCannotBeMadeIsReported)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    folder.Write("config", "a file where the folder must go");
    SettingsClass settings(folder.File("config/vastrel/Settings.ini"));
    // A path that leads through a plain file counts as a file not there yet, so Load succeeds and
    // the trouble appears only when Save tries to make the folder.
    ASSERT_TRUE(settings.Load());
    settings.Set("language", "en");
    EXPECT_FALSE(settings.Save());
    EXPECT_NE(log.Body().find("Unable to save the settings file"), std::string::npos) << log.Body();
}

// With no file behind it the store still reports success from Load and Save, so callers need no
// special case, and the value stays readable from the same object.
TEST(Settings, WithoutAPathTheyLastForTheRun)
{
    SettingsClass settings("");
    ASSERT_TRUE(settings.Load());
    settings.Set("language", "en");
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(settings.Get("language"), "en");
}

} // namespace
