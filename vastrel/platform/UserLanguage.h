#pragma once

#include <string>

namespace Engine
{

// The user's language as the system names it. Linux: the first of LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG that is set; Windows: the locale name of the user's interface language ("de-DE").
// Kept apart from the SDL platform because the Windows header's macros rename its members.
std::string SystemUserLanguage();

} // namespace Engine
