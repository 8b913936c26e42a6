// The user's language as gettext finds it, run through both games' choice at start-up.
#include "System.h"
#include "Texts.h"
#include "frame/LanguageChoice.h"
#include "frame/TextsClass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace
{

// The two games' start-up choice from the environment, with no option and no remembered choice.
std::string RotationPuzzleChooses()
{
    Engine::LanguageSources sources;
    sources.User = Engine::SystemUserLanguage();
    return Engine::ChooseLanguage(sources, Engine::Texts());
}
std::string PhysicsPuzzleChooses()
{
    return ChooseLanguage("", "", UserLanguage());
}

TEST(UserLanguage, LanguageIsIgnoredWhereTheLocaleIsCOrPosix)
{
    const char* const variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    const struct
    {
        std::map<std::string, std::string> Set;
        const char* Language;
    } cases[] = {
        {{{"LC_ALL", "C"}, {"LANGUAGE", "en"}}, "ru"},
        {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "en"}}, "ru"},
        {{{"LANG", "C"}, {"LANGUAGE", "en"}}, "ru"},
        {{{"LC_MESSAGES", "POSIX"}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", "en"}}, "ru"},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", "en"}}, "ru"},
        {{{"LANGUAGE", "en"}}, "ru"}, // no locale set: the C locale
        // A locale of a language keeps LANGUAGE first, C.UTF-8 among them, as gettext does.
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, "en"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en"}}, "en"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", "de:ru"}}, "ru"},
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LANGUAGE", ""}}, "en"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
    };
    for (const auto& test : cases)
    {
        std::string trace;
        for (const char* variable : variables)
            unsetenv(variable);
        for (const auto& [name, value] : test.Set)
        {
            setenv(name.c_str(), value.c_str(), 1);
            trace += name + "=" + value + " ";
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(RotationPuzzleChooses(), test.Language);
        EXPECT_EQ(PhysicsPuzzleChooses(), test.Language);
    }
    for (const char* variable : variables)
        unsetenv(variable);
}

} // namespace
