/*
 * Keeps one parsed translation file per language and answers lookups by key in the shown language.
 * Get, Lines and Plural all rest on the private Find, which tries the shown language first and the
 * source language second. Texts builds the shared instance from the embedded files on first use,
 * so a language must have been added before SetLanguage accepts it.
 */
#include "TextsClass.h"

#include "Log.h"
#include "common/EmbeddedText.h"
#include "common/Page.h"

namespace Engine
{

// The translation files built into the program: vastrel/data/Texts/LANGUAGE.po.
const std::vector<Common::EmbeddedText>& EmbeddedTexts();

const char* const TextsClass::SourceLanguage = "ru";
const char* const TextsClass::FallbackLanguage = "en";

bool TextsClass::Add(const std::string& language, const std::string& poText, std::vector<std::string>* errors)
{
    // Parsed into a local first, so a faulty text leaves an earlier file of the same language in
    // place.
    PoFile file;
    if (!file.Parse(poText))
    {
        if (errors != nullptr)
            errors->insert(errors->end(), file.GetErrors().begin(), file.GetErrors().end());
        return false;
    }
    Files[language] = file;
    return true;
}

std::vector<std::string> TextsClass::GetLanguages() const
{
    // The map iterates in key order, which makes the list sorted.
    std::vector<std::string> languages;
    for (const auto& file : Files)
        languages.push_back(file.first);
    return languages;
}

const PoFile* TextsClass::GetFile(const std::string& language) const
{
    const auto found = Files.find(language);
    // The pointer leads into the map: adding other languages keeps it valid, but adding this one
    // again overwrites what it points to.
    return found == Files.end() ? nullptr : &found->second;
}

bool TextsClass::SetLanguage(const std::string& language)
{
    if (!Has(language))
        return false;
    Language = language;
    Common::TellPageLanguage(language);
    return true;
}

const PoFile::Entry* TextsClass::Find(const std::string& key, const PoFile** file) const
{
    // A fuzzy entry or an empty first text counts as missing, so the search moves on to the source
    // language. On success, file tells which of the two supplied the entry.
    for (const std::string& language : {Language, std::string(SourceLanguage)})
    {
        if (const PoFile* candidate = GetFile(language))
        {
            const PoFile::Entry* entry = candidate->Find(key);
            if (entry != nullptr && !entry->Fuzzy && !entry->Texts.empty() && !entry->Texts[0].empty())
            {
                *file = candidate;
                return entry;
            }
        }
    }
    return nullptr;
}

WideString TextsClass::Get(const std::string& key) const
{
    const PoFile* file = nullptr;
    const PoFile::Entry* entry = Find(key, &file);
    return ToWide(entry != nullptr ? entry->Texts[0] : key);
}

WideString TextsClass::Translate(const std::string& key, const WideString& original) const
{
    const PoFile* source = GetFile(SourceLanguage);
    const PoFile::Entry* entry = source != nullptr ? source->Find(key) : nullptr;
    // Compares the source file's msgid with the caller's text; a mismatch means the translation
    // belongs to other wording.
    if (entry == nullptr || ToWide(entry->Source) != original)
        return original;
    return Get(key);
}

std::vector<WideString> TextsClass::Lines(const std::string& key) const
{
    // Starts with one line, so empty text gives one empty line, and "a\n" gives "a" and an empty
    // line.
    std::vector<WideString> lines(1);
    for (const char16_t c : Get(key))
    {
        if (c == u'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

WideString TextsClass::Plural(const std::string& key, long long count) const
{
    const PoFile* file = nullptr;
    const PoFile::Entry* entry = Find(key, &file);
    const WideString number = ToWide(std::to_string(count));
    if (entry == nullptr)
        return Fill(ToWide(key), {number});
    // The rule comes from the file that supplied the entry, so a fallback text is not matched with
    // the shown language's forms.
    const std::size_t form = static_cast<std::size_t>(file->GetPluralRule().Form(count));
    // A form the entry lacks falls back to the first text, which Find guarantees exists.
    const std::string& text = form < entry->Texts.size() ? entry->Texts[form] : entry->Texts[0];
    return Fill(ToWide(text), {number});
}

WideString TextsClass::Fill(const WideString& text, const std::vector<WideString>& values)
{
    WideString filled;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Inserted values are not scanned again, so a "%d" inside one stays literal. "%s: %d" with
        // the single value "A" gives "A: %d".
        if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u'd' || text[i + 1] == u's') &&
            next < values.size())
        {
            filled += values[next++];
            ++i;
        }
        else
            filled.push_back(text[i]);
    }
    return filled;
}

TextsClass& Texts()
{
    // Built once, on the first call; a language that fails to parse is logged and left out while
    // the others are still added.
    static TextsClass texts = []
    {
        TextsClass built;
        for (const Common::EmbeddedText& file : EmbeddedTexts())
        {
            std::vector<std::string> errors;
            if (!built.Add(file.Language, file.Text, &errors))
                LogFailure("The texts of '" + std::string(file.Language) + "' do not read!");
        }
        return built;
    }();
    return texts;
}

} // namespace Engine
