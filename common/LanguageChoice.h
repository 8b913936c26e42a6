#pragma once

#include <functional>
#include <string>

namespace Common
{

// The language part of a locale name: "de" of "de_DE.UTF-8@euro", "pt" of "pt-BR"; "" for C,
// C.UTF-8, POSIX and "".
std::string LocaleLanguage(const std::string& locale);

// The user's language as gettext finds it on Linux, read through `lookup` (getenv for the
// programs, a table for tests): the locale of messages is the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty, "C" when none is; LANGUAGE, a list of languages separated by
// colons, goes before it unless that locale is C or POSIX, where gettext ignores it.
std::string UserLanguageFromEnvironment(const std::function<const char*(const char*)>& lookup);
// The user's language as the system names it: Linux as above, from the environment; Windows the
// locale name of the user's interface language ("de-DE").
std::string SystemUserLanguage();

// The language a game speaks: `option` (the command line's), else `remembered` (the player's
// last choice), else the user's language (`user`, as above) where `has` says the game has texts
// in it. A user language of C, C.UTF-8, POSIX or none at all gives the game's own language
// (`own`); one the game has no texts in gives `fallback`. Sources naming a language the texts lack
// are passed over.
std::string ChooseLanguage(const std::string& option, const std::string& remembered, const std::string& user,
                           const std::function<bool(const std::string&)>& has, const std::string& own,
                           const std::string& fallback);

// The language named by the command line's one option, "--lang LANGUAGE" or "--lang=LANGUAGE"
// (the last one given); other arguments are ignored. Empty without the option. False when it
// names a language that `has` denies (or none): the caller says its usage.
bool LanguageOption(int argc, char** argv, const std::function<bool(const std::string&)>& has,
                    std::string& language);

} // namespace Common
