#pragma once

#include "PluralRule.h"

#include <string>
#include <vector>

namespace Engine
{

// One language's texts as a translation (.po) file holds them, read without gettext: each entry's
// msgctxt is the key the game asks by, msgid (and msgid_plural) the game's own Russian text the
// translator works from, msgstr (or msgstr[0], msgstr[1], ...) the text in the file's language.
// The header entry (empty msgid) gives the "Language" and the "Plural-Forms" rule.
class PoFile
{
public:
    struct Entry
    {
        std::string Key;
        std::string Source;
        std::string SourcePlural;
        std::vector<std::string> Texts;
        // The translator's own "#." comments of the reference file: "font: NAME ..." names the
        // fonts that draw the text.
        std::vector<std::string> Notes;
        bool Fuzzy = false;
        int Line = 0;
    };

    // Reads the file's text (UTF-8); false for one with faults, each then in GetErrors() as
    // "LINE: what". Entries read before a fault are kept.
    bool Parse(const std::string& text);

    const std::vector<Entry>& GetEntries() const { return Entries; }
    const std::vector<std::string>& GetErrors() const { return Errors; }
    const std::string& GetLanguage() const { return Language; }
    const PluralRule& GetPluralRule() const { return Rule; }
    // The entry of a key, or null.
    const Entry* Find(const std::string& key) const;

private:
    void Fail(int line, const std::string& what);

    std::vector<Entry> Entries;
    std::vector<std::string> Errors;
    std::string Language;
    PluralRule Rule;
};

} // namespace Engine
