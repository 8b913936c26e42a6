#include "LanguageChoice.h"

#include "String.h"
#include "TextsClass.h"

#include <cctype>

namespace Engine
{

std::string LocaleLanguage(const std::string& locale)
{
    const std::string language = locale.substr(0, locale.find_first_of("_-.@"));
    if (language == "C" || language == "POSIX")
        return "";
    std::string lower;
    for (const char c : language)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower;
}

std::string ChooseLanguage(const LanguageSources& sources, const TextsClass& texts)
{
    for (const std::string* chosen : {&sources.Option, &sources.Remembered})
    {
        if (!chosen->empty() && texts.Has(*chosen))
            return *chosen;
    }
    const std::vector<std::string> names = SplitString(sources.User, ":");
    if (names.empty() || LocaleLanguage(names.front()).empty())
        return TextsClass::SourceLanguage;
    for (const std::string& name : names)
    {
        const std::string language = LocaleLanguage(name);
        if (!language.empty() && texts.Has(language))
            return language;
    }
    return TextsClass::FallbackLanguage;
}

std::string UserLanguageFromEnvironment(const std::function<const char*(const char*)>& lookup)
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = lookup(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "";
}

} // namespace Engine
