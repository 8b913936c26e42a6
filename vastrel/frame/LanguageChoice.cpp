/*
 * Hands the three sources to the common chooser, with a lookup in the texts and the source and
 * fallback languages.
 */
#include "LanguageChoice.h"

#include "TextsClass.h"

namespace Engine
{

std::string ChooseLanguage(const LanguageSources& sources, const TextsClass& texts)
{
    return Common::ChooseLanguage(
        sources.Option, sources.Remembered, sources.User,
        [&texts](const std::string& language) { return texts.Has(language); }, TextsClass::SourceLanguage,
        TextsClass::FallbackLanguage);
}

} // namespace Engine
