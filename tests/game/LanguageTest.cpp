// The physics puzzle's languages: the choice at start-up, L switching it, and the closing message.
#include "GameFixture.h"
#include "Texts.h"

namespace
{

class Language : public GameFixture
{
protected:
    // Texts() and LanguageShown outlive the test, so they go back to Russian and zero here; left
    // in English, the closing message would not match the Russian text that RoomsTest expects.
    void TearDown() override
    {
        Texts().SetLanguage("ru");
        LanguageShown = 0;
        GameFixture::TearDown();
    }
};

} // namespace

TEST(GameLanguageChoice, FollowsTheOptionTheChoiceAndTheUsersLanguage)
{
    EXPECT_EQ(Texts().GetLanguages(), (std::vector<std::string>{"en", "ru"}));
    const struct
    {
        const char* Option;
        const char* Remembered;
        const char* User;
        const char* Language;
    } cases[] = {
        {"", "", "", "ru"},
        {"", "", "C", "ru"},
        {"", "", "C.UTF-8", "ru"},
        {"", "", "POSIX", "ru"},
        {"", "", "ru_RU.UTF-8", "ru"},
        {"", "", "en_GB.UTF-8", "en"},
        {"", "", "de_DE.UTF-8", "en"},
        {"", "", "de:ru", "ru"},
        {"", "en", "ru_RU.UTF-8", "en"},
        {"", "ru", "en_GB.UTF-8", "ru"},
        {"", "xx", "C", "ru"},
        {"en", "ru", "C", "en"},
        {"ru", "en", "en_US.UTF-8", "ru"},
    };
    // The option outranks the remembered choice, which outranks the user's language: en, ru, C
    // gives en. A remembered xx is passed over, and the list de:ru yields ru, while de_DE alone
    // falls to en.
    for (const auto& test : cases)
    {
        EXPECT_EQ(ChooseLanguage(test.Option, test.Remembered, test.User), test.Language)
            << "option '" << test.Option << "', remembered '" << test.Remembered << "', user '" << test.User
            << "'";
    }
}

TEST_F(Language, LSwitchesTheClosingMessageAndNamesTheLanguageForThreeSeconds)
{
    Tap('L');
    EXPECT_EQ(Texts().GetLanguage(), "en");
    EXPECT_EQ(Texts().Get("screen.language"), "Language: EN");
    EXPECT_EQ(LanguageShown, 75);
    Steps(75);
    EXPECT_EQ(LanguageShown, 0) << "shown for 75 steps of 40 ms";
    // Room 4 is past the last, so NextLevel shows the closing message instead of building a room.
    GoToRoom(4);
    EXPECT_EQ(Messages, "Win!|Yes, that's a win!;");

    Tap('L');
    EXPECT_EQ(Texts().GetLanguage(), "ru") << "round again";
    EXPECT_EQ(Texts().Get("screen.language"), "Language: RU");
    // RecordMessage appends, so without this the second ending would be compared with both
    // messages joined.
    Messages.clear();
    GoToRoom(4);
    EXPECT_EQ(Messages, "Вин!|Да, это вин!;");
}
