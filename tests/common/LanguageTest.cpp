// The user's language as gettext finds it, run through both games' choice at start-up.
#include "System.h"
#include "Texts.h"
#include "common/LanguageChoice.h"
#include "frame/LanguageChoice.h"
#include "frame/TextsClass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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

// The command line's language option as both games read it: the last one given counts, other
// arguments are passed over, and a language without texts (or none after "--lang") is refused.
TEST(LanguageOption, TheLastOptionCountsAndAnUnknownLanguageIsRefused)
{
    const struct
    {
        std::vector<std::string> arguments;
        bool accepted;
        const char* language;
    } cases[] = {
        {{}, true, ""},
        {{"-x", "level"}, true, ""},
        {{"--lang", "en"}, true, "en"},
        {{"--lang=en", "--lang", "ru"}, true, "ru"},
        {{"--lang", "de"}, false, "de"},
        {{"--lang"}, false, ""},
        {{"--lang="}, false, ""},
        {{"--language", "en"}, true, ""},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> owned = {"game"};
        owned.insert(owned.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : owned)
            argv.push_back(argument.data());
        std::string language;
        const bool accepted = Common::LanguageOption(
            static_cast<int>(argv.size()), argv.data(),
            [](const std::string& name) { return name == "ru" || name == "en"; }, language);
        EXPECT_EQ(accepted, c.accepted) << owned.size();
        EXPECT_EQ(language, c.language);
    }
}
