#pragma once

#include "common/LanguageChoice.h"

#include <string>

namespace Engine
{

class TextsClass;

// Which language the game speaks, from the strongest source to the weakest.
struct LanguageSources
{
    // The command line's "--lang LANGUAGE".
    std::string Option;
    // The language the player last chose in the game, from the settings file.
    std::string Remembered;
    // The user's language as the system names it: a locale name ("de_DE.UTF-8", "ru", "C"), or
    // several separated by colons as LANGUAGE lists them; "" when none is set.
    std::string User;
};

// The language the game speaks: the option, else the remembered choice, else the user's language
// when the game has its texts. A user language of C, C.UTF-8, POSIX or none at all gives the
// game's own (Russian); one the game has no texts in gives English. Sources naming a language
// the texts lack are passed over.
std::string ChooseLanguage(const LanguageSources& sources, const TextsClass& texts);

// The locale's language and the user's language, as both games read them.
using Common::LocaleLanguage;
using Common::SystemUserLanguage;
using Common::UserLanguageFromEnvironment;

} // namespace Engine
