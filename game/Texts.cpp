/*
 * Parses the embedded translation files into one table per language and looks texts up in them by
 * key. The tables are filled once, when Texts() is first called; after that only the chosen
 * language changes. Lookups fall back to Russian and then to the key itself, so a missing
 * translation still shows something.
 */
#include "Texts.h"
#include "common/EmbeddedText.h"
#include "common/LanguageChoice.h"
#include "common/Page.h"

#include <algorithm>
#include <cctype>

namespace GameTexts
{
// The translation files built into the program: game/Texts/LANGUAGE.po.
const std::vector<Common::EmbeddedText>& EmbeddedTexts();
} // namespace GameTexts

namespace
{

// The value of a quoted .po string with its escapes undone; the quotes must close the line.
std::string Unquote(const std::string& line, std::size_t at)
{
    std::string value;
    // Without a quote, find returns npos and adding 1 wraps to 0, so i > 0 fails and the result is
    // empty.
    for (std::size_t i = line.find('"', at) + 1; i > 0 && i < line.size() && line[i] != '"'; ++i)
    {
        if (line[i] == '\\' && i + 1 < line.size())
        {
            const char c = line[++i];
            // Apart from n and t, the character after a backslash stands for itself, which covers
            // \" and \\.
            value.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c);
        }
        else
            value.push_back(line[i]);
    }
    return value;
}

// A translation file's msgctxt -> msgstr pairs (the build has checked its form).
std::map<std::string, std::string> ReadTexts(const std::string& text)
{
    std::map<std::string, std::string> texts;
    std::string key;
    std::string* target = nullptr;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        // A last line without a newline ends at the text's end; start then passes the size and the
        // loop stops.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.compare(0, 8, "msgctxt ") == 0)
        {
            key = Unquote(line, 7);
            target = nullptr;
        }
        else if (line.compare(0, 7, "msgstr ") == 0 && !key.empty())
        {
            // Points into the map, so that quoted lines that follow can be appended to this text.
            // An entry before the first msgctxt has an empty key and is skipped, as are its
            // continuation lines.
            target = &texts[key];
            *target = Unquote(line, 6);
        }
        else if (!line.empty() && line[0] == '"' && target != nullptr)
            *target += Unquote(line, 0);
        else if (line.compare(0, 5, "msgid") == 0)
            target = nullptr;
    }
    return texts;
}

} // namespace

TTexts::TTexts()
{
    for (const Common::EmbeddedText& file : GameTexts::EmbeddedTexts())
        Languages[file.Language] = ReadTexts(file.Text);
}

std::vector<std::string> TTexts::GetLanguages() const
{
    std::vector<std::string> languages;
    for (const auto& language : Languages)
        languages.push_back(language.first);
    return languages;
}

bool TTexts::SetLanguage(const std::string& language)
{
    if (!Has(language))
        return false;
    Language = language;
    Common::TellPageLanguage(language);
    return true;
}

std::string TTexts::Get(const std::string& key) const
{
    // An empty translation counts as missing, so it too falls through to Russian.
    for (const std::string& language : {Language, std::string("ru")})
    {
        const auto texts = Languages.find(language);
        if (texts == Languages.end())
            continue;
        const auto found = texts->second.find(key);
        if (found != texts->second.end() && !found->second.empty())
            return found->second;
    }
    return key;
}

TTexts& Texts()
{
    // Built on first use, which lets main check the language option before the engine is started.
    static TTexts texts;
    return texts;
}

std::string ChooseLanguage(const std::string& option, const std::string& remembered, const std::string& user)
{
    return Common::ChooseLanguage(
        option, remembered, user, [](const std::string& language) { return Texts().Has(language); }, "ru",
        "en");
}
