/*
 * Settles which language to use from the command line, a remembered choice and the system's
 * setting. LanguageOption supplies the first and SystemUserLanguage the last, as one locale name
 * or a colon-separated list. ChooseLanguage weighs them in that order and reduces only the
 * system's names through LocaleLanguage before asking whether texts exist.
 */
#include "LanguageChoice.h"

#include <cctype>
#include <string>
#include <vector>

#ifdef _WIN32
#include "WindowsApi.h"
#else
#include <cstdlib>
#endif

namespace Common
{

std::string LocaleLanguage(const std::string& locale)
{
    const std::string language = locale.substr(0, locale.find_first_of("_-.@"));
    // Compared after the cut, so C.UTF-8 counts as C too, and before lowering, so only these exact
    // spellings match.
    if (language == "C" || language == "POSIX")
        return "";
    std::string lower;
    for (const char c : language)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower;
}

std::string UserLanguageFromEnvironment(const std::function<const char*(const char*)>& lookup)
{
    std::string locale; // none set: the C locale
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = lookup(variable);
        if (value != nullptr && *value != '\0')
        {
            locale = value;
            break;
        }
    }
    const char* languages = lookup("LANGUAGE");
    // The list is returned whole; ChooseLanguage splits it.
    if (languages != nullptr && *languages != '\0' && !locale.empty() && locale != "C" && locale != "POSIX")
        return languages;
    return locale;
}

std::string SystemUserLanguage()
{
#ifdef _WIN32
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH,
                         0) == 0)
        return "";
    std::string narrow;
    // Locale names are plain ASCII, so narrowing each character loses nothing.
    for (const wchar_t* c = name; *c != 0; ++c)
        narrow.push_back(static_cast<char>(*c & 0x7F));
    return narrow;
#else
    return UserLanguageFromEnvironment([](const char* variable) { return std::getenv(variable); });
#endif
}

std::string ChooseLanguage(const std::string& option, const std::string& remembered, const std::string& user,
                           const std::function<bool(const std::string&)>& has, const std::string& own,
                           const std::string& fallback)
{
    for (const std::string* chosen : {&option, &remembered})
    {
        // Passed to `has` exactly as given, with no locale parsing.
        if (!chosen->empty() && has(*chosen))
            return *chosen;
    }
    std::vector<std::string> names;
    // Empty entries are dropped: "de::fr" gives de and fr. The step past the final colon or the
    // end is what stops the loop.
    for (std::string::size_type start = 0; start <= user.size();)
    {
        const std::string::size_type colon = std::min(user.find(':', start), user.size());
        if (colon > start)
            names.push_back(user.substr(start, colon - start));
        start = colon + 1;
    }
    // Only the first name decides this; a C later in the list is merely skipped below.
    if (names.empty() || LocaleLanguage(names.front()).empty())
        return own;
    for (const std::string& name : names)
    {
        const std::string language = LocaleLanguage(name);
        if (!language.empty() && has(language))
            return language;
    }
    return fallback;
}

bool LanguageOption(int argc, char** argv, const std::function<bool(const std::string&)>& has,
                    std::string& language)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // Taking the value advances i, so it is not read as an argument itself. A missing value
        // becomes an empty name, which is put to `has` like any other.
        if (argument == "--lang")
            language = i + 1 < argc ? argv[++i] : "";
        else if (argument.compare(0, 7, "--lang=") == 0)
            language = argument.substr(7);
        else
            continue;
        // Checked at each occurrence, so a denied name fails the call even if a valid one follows.
        if (!has(language))
            return false;
    }
    return true;
}

} // namespace Common
