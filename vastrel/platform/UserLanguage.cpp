/*
 * Asks the system for the user's language; on Windows an empty string stands for a failed lookup.
 */
#include "UserLanguage.h"

#include "frame/LanguageChoice.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace Engine
{

std::string SystemUserLanguage()
{
#ifdef _WIN32
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH,
                         0) == 0)
        return "";
    std::string narrow;
    // Locale names are ASCII, so keeping seven bits of each wide character loses nothing.
    for (const wchar_t* c = name; *c != 0; ++c)
        narrow.push_back(static_cast<char>(*c & 0x7F));
    return narrow;
#else
    return UserLanguageFromEnvironment([](const char* variable) { return std::getenv(variable); });
#endif
}

} // namespace Engine
