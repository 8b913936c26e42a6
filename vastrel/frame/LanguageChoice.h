#pragma once

#include <functional>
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

// The language part of a locale name: "de" of "de_DE.UTF-8@euro", "pt" of "pt-BR"; "" for C,
// C.UTF-8, POSIX and "".
std::string LocaleLanguage(const std::string& locale);

// The user's language on Linux: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set
// and not empty, read through the given lookup (getenv for the program, a table for tests).
std::string UserLanguageFromEnvironment(const std::function<const char*(const char*)>& lookup);

} // namespace Engine
