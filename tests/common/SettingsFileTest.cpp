// The settings file as both games keep it: each game's store is run through the same cases.
#include "LogCapture.h"
#include "Settings.h"
#include "TempFolder.h"
#include "frame/SettingsClass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{

template <typename Store> class SettingsFileTest : public testing::Test
{
protected:
    TestSupport::LogCapture Log; // the rotation puzzle's log, kept out of the shared one
    TestSupport::TempFolder Folder;
};

using Stores = testing::Types<Engine::SettingsClass, Zorvane::Settings>;
TYPED_TEST_SUITE(SettingsFileTest, Stores);

// Files as people write them: read, one value changed or removed, saved, read again.
TYPED_TEST(SettingsFileTest, AFileIsReadAsPeopleWriteIt)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* key;
        const char* read;  // the key's value after Load
        const char* value; // then set to this (empty: removed)
        std::string saved; // the file after Save
    };
    const Case cases[] = {
        {"a byte-order mark (Notepad) before the first key", "\xEF\xBB\xBFlanguage=en\r\nwindow=900x700\r\n",
         "language", "en", "ru", "\xEF\xBB\xBFlanguage=ru\nwindow=900x700\n"},
        {"a byte-order mark alone", "\xEF\xBB\xBF", "language", "", "en", "\xEF\xBB\xBFlanguage=en\n"},
        {"a key given twice: the later wins, and removing it removes both",
         "fullscreen=1\nwindow=900x700\nfullscreen=1\n", "fullscreen", "1", "", "window=900x700\n"},
        {"a key given twice with different values: the later one is changed",
         "language=ru\n# mine\nlanguage = en\n", "language", "en", "ru",
         "language=ru\n# mine\nlanguage=ru\n"},
        {"removed three times over, with comments kept",
         "# a\nlanguage=en\nlanguage=ru\n#language=de\nlanguage=en\n", "language", "en", "",
         "# a\n#language=de\n"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        this->Folder.Write("settings.ini", test.text);
        TypeParam settings(this->Folder.File("settings.ini"));
        ASSERT_TRUE(settings.Load());
        EXPECT_EQ(settings.Get(test.key), test.read);
        settings.Set(test.key, test.value);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(this->Folder.Read("settings.ini"), test.saved);
        TypeParam again(this->Folder.File("settings.ini"));
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(again.Get(test.key), test.value);
    }
}

// Two programs saving the one file at once: every save lands, and the file is always one of the
// texts they write, never a mix of both.
TYPED_TEST(SettingsFileTest, TwoProgramsSavingAtOnceNeverMixTheirFiles)
{
    const std::string path = this->Folder.File("settings.ini");
    const std::set<std::string> written = {"window=1000x800\n", "window=1600x1200\n", "language=en\n",
                                           "language=ru\n"};
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::set<std::string> seen;
    std::thread reader(
        [&]
        {
            while (!done)
            {
                const std::string text = this->Folder.Read("settings.ini");
                if (!text.empty())
                    seen.insert(text);
            }
        });
    auto saver = [&](const char* key, const char* first, const char* second)
    {
        TypeParam settings(path);
        for (int i = 0; i < 300; ++i)
        {
            settings.Set(key, i % 2 == 0 ? first : second);
            if (!settings.Save())
                ++failures;
        }
    };
    std::thread one(saver, "window", "1000x800", "1600x1200");
    std::thread other(saver, "language", "en", "ru");
    one.join();
    other.join();
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    for (const std::string& text : seen)
        EXPECT_EQ(written.count(text), 1u) << "a mixed file: " << text;
    EXPECT_EQ(written.count(this->Folder.Read("settings.ini")), 1u);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(this->Folder.Path()))
        ++files;
    EXPECT_EQ(files, 1u) << "a temporary file is left behind";
}

// The window's size and fullscreen, read strictly: a value that is none is ignored with a line that
// names it, and stays in the file as it is until the player changes what it holds.
TYPED_TEST(SettingsFileTest, ABadWindowValueIsIgnoredSaidAndNeverRewritten)
{
    const char* const bad[] = {
        "window=4294968096x600", // wraps to 800 in an int
        "window=800x4294967896",
        "window=-800x600",
        "window=+800x600",
        "window=800x600x",
        "window=800X600",
        "window=800x 600",
        "window=0x600",
        "window=16385x600",
        "window=800",
        "window=x",
        "window=99999999999999999999x1",
        "fullscreen=yes",
        "fullscreen=2",
        "fullscreen=-1",
    };
    for (const std::string line : bad)
    {
        SCOPED_TRACE(line);
        const std::string text = "# mine\n" + line + "\n";
        this->Folder.Write("settings.ini", text);
        TypeParam settings(this->Folder.File("settings.ini"));
        ASSERT_TRUE(settings.Load());
        testing::internal::CaptureStderr();
        int width = 1, height = 1;
        EXPECT_FALSE(settings.GetSize("window", TypeParam::LargestWindowSide, width, height));
        EXPECT_EQ(width, 1);
        EXPECT_FALSE(settings.GetSwitch("fullscreen"));
        const std::string said = testing::internal::GetCapturedStderr() + this->Log.Body();
        EXPECT_NE(said.find(line), std::string::npos) << said;

        // The game opened at 800 x 600 and the player changed nothing: nothing is written.
        Common::PlayerWindowSize size;
        size.Open(800, 600);
        settings.RememberWindow(size, false);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(this->Folder.Read("settings.ini"), text);
        // The player resized the window and went fullscreen: the values are theirs now.
        size.OnInput();
        size.OnWindowedSize(1000, 900);
        settings.RememberWindow(size, true);
        ASSERT_TRUE(settings.Save());
        TypeParam again(this->Folder.File("settings.ini"));
        ASSERT_TRUE(again.Load());
        EXPECT_TRUE(again.GetSize("window", TypeParam::LargestWindowSide, width, height));
        EXPECT_EQ(width, 1000);
        EXPECT_EQ(height, 900);
        EXPECT_TRUE(again.GetSwitch("fullscreen"));
    }

    // The values the games write, and the sizes at the edges, are read without a word.
    const struct
    {
        const char* text;
        int width, height;
    } good[] = {{"800x600", 800, 600}, {"1x1", 1, 1}, {"16384x16384", 16384, 16384}, {"0800x0600", 800, 600}};
    const std::string logged = this->Log.Body();
    for (const auto& test : good)
    {
        SCOPED_TRACE(test.text);
        this->Folder.Write("settings.ini", std::string("window=") + test.text + "\nfullscreen=1\n");
        TypeParam settings(this->Folder.File("settings.ini"));
        ASSERT_TRUE(settings.Load());
        testing::internal::CaptureStderr();
        int width = 0, height = 0;
        EXPECT_TRUE(settings.GetSize("window", TypeParam::LargestWindowSide, width, height));
        EXPECT_EQ(width, test.width);
        EXPECT_EQ(height, test.height);
        EXPECT_TRUE(settings.GetSwitch("fullscreen"));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_EQ(this->Log.Body(), logged);
}

} // namespace

// The window's size is remembered only where the player changed it: a size that a tiling window
// manager or a small desktop imposed before the player's first input leaves the file as it was.
TYPED_TEST(SettingsFileTest, OnlyThePlayersWindowSizeIsRemembered)
{
    enum Step
    {
        Input, // a key, a button, the wheel
        Sized, // the windowed size became the next size of the case's
    };
    struct Case
    {
        const char* name;
        std::string file; // before the run ("" : none)
        std::vector<Step> steps;
        std::vector<std::pair<int, int>> sizes; // taken in turn by the Sized steps
        std::string saved;                      // the file after the run ("" : none written)
    };
    const Case cases[] = {
        {"a tiling manager's size at the start is not the player's", "", {Sized, Input}, {{2560, 1580}}, ""},
        {"nor does it replace the size remembered",
         "window=1000x900\n",
         {Sized, Sized, Input},
         {{1000, 900}, {2560, 1580}},
         "window=1000x900\n"},
        {"a size after the player's input is theirs", "", {Input, Sized}, {{1000, 900}}, "window=1000x900\n"},
        {"the imposed size, then the player's",
         "# mine\n",
         {Sized, Input, Sized},
         {{2560, 1580}, {1200, 900}},
         "# mine\nwindow=1200x900\n"},
        {"back at the opened size by the player's hand, over one remembered",
         "window=1000x900\n",
         {Input, Sized, Sized},
         {{1100, 900}, {800, 600}},
         "window=800x600\n"},
        {"a size event that changes nothing is no change",
         "window=1000x900\n",
         {Input, Sized},
         {{800, 600}},
         "window=1000x900\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove(this->Folder.File("settings.ini"));
        if (!c.file.empty())
            this->Folder.Write("settings.ini", c.file);
        TypeParam settings(this->Folder.File("settings.ini"));
        ASSERT_TRUE(settings.Load());
        Common::PlayerWindowSize size;
        size.Open(800, 600);
        std::size_t next = 0;
        for (Step step : c.steps)
            if (step == Input)
                size.OnInput();
            else if (step == Sized)
            {
                size.OnWindowedSize(c.sizes[next].first, c.sizes[next].second);
                ++next;
            }
        settings.RememberWindow(size, false);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(fs::exists(this->Folder.File("settings.ini")) ? this->Folder.Read("settings.ini")
                                                                : std::string(),
                  c.saved);
    }
}
