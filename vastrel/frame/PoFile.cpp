/*
 * Reads translation text line by line into entries that are looked up by their msgctxt key. Parse
 * gathers keywords and continuation strings into one pending entry, and its finish step checks
 * that entry and either stores it, takes it as the header or reports it. A blank line, the end of
 * the text, or a comment or new keyword after a msgstr closes the entry. Errors are collected with
 * their line numbers and reading goes on, so one pass reports several problems and the good
 * entries remain.
 */
#include "PoFile.h"

#include <cstdlib>

namespace Engine
{

namespace
{

// The C-escaped string between the quotes that start at text[at]; false for one left open or
// with an escape translators do not write.
bool Unquote(const std::string& text, std::size_t at, std::string& value)
{
    // Also refuses the npos that Parse passes on when nothing follows the keyword.
    if (at >= text.size() || text[at] != '"')
        return false;
    value.clear();
    for (std::size_t i = at + 1; i < text.size(); ++i)
    {
        const char c = text[i];
        // After the closing quote only blanks may follow, so stray text on the line makes it fail.
        if (c == '"')
            return text.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        if (c != '\\')
        {
            value.push_back(c);
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case 'n':
            value.push_back('\n');
            break;
        case 't':
            value.push_back('\t');
            break;
        case '"':
        case '\\':
            value.push_back(text[i]);
            break;
        default:
            return false;
        }
    }
    return false;
}

std::string HeaderField(const std::string& header, const std::string& name)
{
    std::size_t at = 0;
    while ((at = header.find(name + ":", at)) != std::string::npos)
    {
        // The name counts only at the start of a header line, so "X-Language:" does not answer for
        // "Language".
        if (at == 0 || header[at - 1] == '\n')
        {
            const std::size_t start = header.find_first_not_of(' ', at + name.size() + 1);
            const std::size_t end = header.find('\n', at);
            if (start == std::string::npos || (end != std::string::npos && start > end))
                return "";
            return header.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
        at += name.size();
    }
    return "";
}

} // namespace

void PoFile::Fail(int line, const std::string& what)
{
    Errors.push_back(std::to_string(line) + ": " + what);
}

bool PoFile::Parse(const std::string& text)
{
    // Everything from an earlier parse is dropped, including the plural rule, which returns to a
    // single form.
    Entries.clear();
    Errors.clear();
    Language.clear();
    Rule = PluralRule();

    Entry entry;
    bool open = false;       // some keyword of the entry has been read
    bool translated = false; // a msgstr has been read: the next keyword starts a new entry
    bool identified = false; // the entry's msgid has been read
    std::string* target = nullptr;
    bool header = false;
    std::vector<std::string> notes;
    bool fuzzy = false;

    const auto finish = [&]()
    {
        if (!open)
            return;
        // Order matters: the header has neither key nor source, so it must be recognised before
        // the missing key is treated as an error.
        if (!translated)
            Fail(entry.Line, "an entry without msgstr");
        else if (entry.Key.empty() && entry.Source.empty())
        {
            if (header)
                Fail(entry.Line, "a second header");
            header = true;
            const std::string& values = entry.Texts.empty() ? entry.Source : entry.Texts[0];
            Language = HeaderField(values, "Language");
            const std::string forms = HeaderField(values, "Plural-Forms");
            std::string problem;
            if (!forms.empty() && !Rule.Parse(forms, &problem))
                Fail(entry.Line, problem.empty() ? "a Plural-Forms header that does not parse: " + forms
                                                 : "a Plural-Forms header that " + problem);
        }
        else if (entry.Key.empty())
            Fail(entry.Line, "an entry without msgctxt, the key the game asks by");
        else if (Find(entry.Key) != nullptr)
            Fail(entry.Line, "a second entry of \"" + entry.Key + "\"");
        else
            Entries.push_back(entry);
        // The reset includes target, which pointed into the old entry; a string line that follows
        // directly is then an error. Notes and fuzzy stay, as they may already belong to the next
        // entry.
        entry = Entry();
        open = false;
        translated = false;
        identified = false;
        target = nullptr;
    };

    int number = 0;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        // The last line needs no newline. Text that ends in one yields a final empty line, which
        // does no more than close the entry.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
        {
            finish();
            continue;
        }
        line = line.substr(first);
        if (line[0] == '#')
        {
            // A comment after the translation belongs to the next entry, so the current one is
            // closed before its notes are collected.
            if (translated)
                finish();
            if (line.compare(0, 2, "#.") == 0)
                notes.push_back(line.substr(line.find_first_not_of(' ', 2) == std::string::npos
                                                ? line.size()
                                                : line.find_first_not_of(' ', 2)));
            else if (line.compare(0, 2, "#,") == 0 && line.find("fuzzy") != std::string::npos)
                fuzzy = true;
            continue;
        }
        std::string value;
        if (line[0] == '"')
        {
            if (target == nullptr || !Unquote(line, 0, value))
                Fail(number, "a string that continues nothing or does not close");
            else
                *target += value;
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string keyword = line.substr(0, space);
        const std::size_t quote =
            space == std::string::npos ? line.size() : line.find_first_not_of(" \t", space);
        if (!Unquote(line, quote, value))
        {
            Fail(number, "a keyword without a closed string");
            continue;
        }
        // Further msgstr lines belong to the same entry; another keyword after one starts a new
        // entry even without a blank line between them.
        const bool isText = keyword.compare(0, 6, "msgstr") == 0;
        if (translated && !isText)
            finish();
        if (!open)
        {
            // Notes and the fuzzy mark read so far go to the entry that this keyword opens, then
            // are cleared for the next.
            entry.Line = number;
            entry.Notes = notes;
            entry.Fuzzy = fuzzy;
            notes.clear();
            fuzzy = false;
            open = true;
        }
        if (keyword == "msgctxt" && entry.Source.empty() && !translated)
            target = &(entry.Key = value);
        else if (keyword == "msgid" && !translated && !identified)
        {
            // A long msgid often starts as "" and continues on the next lines, and the header's
            // stays empty, so emptiness cannot show whether it was read; identified does.
            target = &(entry.Source = value);
            identified = true;
        }
        else if (keyword == "msgid_plural" && !translated)
            target = &(entry.SourcePlural = value);
        else if (keyword == "msgstr" && identified && entry.Texts.empty() && entry.SourcePlural.empty())
        {
            entry.Texts.push_back(value);
            target = &entry.Texts.back();
            translated = true;
        }
        else if (keyword.compare(0, 7, "msgstr[") == 0 && keyword.back() == ']' &&
                 !entry.SourcePlural.empty() &&
                 keyword.substr(7, keyword.size() - 8) == std::to_string(entry.Texts.size()))
        {
            // Forms must come in order without gaps: the index in brackets has to equal the number
            // of texts so far, so msgstr[1] is accepted only after msgstr[0]. The closing bracket
            // test ensures at least 8 characters, which keeps the size() - 8 above from wrapping.
            entry.Texts.push_back(value);
            target = &entry.Texts.back();
            translated = true;
        }
        else
        {
            Fail(number, "\"" + keyword + "\" out of place");
            // Strings that continue the misplaced keyword are then reported too, instead of being
            // added to the previous text.
            target = nullptr;
        }
    }
    // The last entry may have no blank line after it.
    finish();
    return Errors.empty();
}

// Searches from the front and returns null for an unknown key. The pointer leads into Entries,
// which the next Parse clears. Parse itself calls this to keep keys unique, so the first of two
// equal entries stays.
const PoFile::Entry* PoFile::Find(const std::string& key) const
{
    for (const Entry& entry : Entries)
    {
        if (entry.Key == key)
            return &entry;
    }
    return nullptr;
}

} // namespace Engine
