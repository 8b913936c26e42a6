/*
 * Converts between narrow text, UTF-16 text, numbers and flags, reads typed XML attributes, and
 * measures how deep an XML file nests before a parser is let loose on it. The integer attribute
 * readers share one parser that clamps to int, and differ in what they do when no number is found.
 * The nesting check scans the raw bytes itself, without TinyXML, since parsing is the very step it
 * guards.
 */
#include "String.h"

#include "Log.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <tinyxml.h>

namespace Engine
{

namespace
{

// Decodes strict UTF-8 into code points; false on any malformed, overlong or surrogate sequence.
bool DecodeUtf8(const std::string& text, WideString& out)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t code = 0;
        std::size_t length = 0;
        // The smallest code point that needs this many bytes; anything below it is an overlong
        // form. C0 80 decodes to 0, under 0x80, and is refused.
        char32_t minimum = 0;
        if (lead < 0x80)
        {
            code = lead;
            length = 1;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            code = lead & 0x1F;
            length = 2;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            code = lead & 0x0F;
            length = 3;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            code = lead & 0x07;
            length = 4;
            minimum = 0x10000;
        }
        else
        {
            return false;
        }
        // Written as a subtraction from n, which cannot wrap because i < n, so the loop below
        // stays inside the text.
        if (length > n - i)
            return false;
        for (std::size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: D0 96 starts as 0x10 and becomes 0x400 | 0x16
            // = U+0416.
            code = (code << 6) | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // Code points past 0xFFFF take two units, ten bits in each: U+1F600 leaves 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        else
        {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return true;
}

// Windows-1251, bytes 0x80 to 0xFF; every byte decodes (0x98, unassigned, maps to U+0098).
const char16_t Cp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

void DecodeCp1251(const std::string& text, WideString& out)
{
    for (const char c : text)
    {
        // Plain char may be signed, and a negative value would break both the comparisons and the
        // table index.
        const auto byte = static_cast<unsigned char>(c);
        // Only 0x80 to 0xBF go through the table, so its last 64 elements are not read. From 0xC0
        // the letters are contiguous: 0xFF gives 0x0410 + 0x3F = U+044F.
        if (byte < 0x80)
            out.push_back(byte);
        else if (byte < 0xC0)
            out.push_back(Cp1251High[byte - 0x80]);
        else
            out.push_back(static_cast<char16_t>(0x0410 + (byte - 0xC0))); // А..я
    }
}

} // namespace

WideString ToWide(const std::string& text, bool utf8)
{
    WideString result;
    // Empty text is valid and returns here; further down, an empty result counts as a failure.
    if (text.empty())
        return result;
    bool decoded = true;
    if (utf8)
        decoded = DecodeUtf8(text, result);
    else
        DecodeCp1251(text, result);
    if (!decoded || result.empty())
    {
        // A failed decode may have left the characters before the bad byte in result.
        result.clear();
        Log.Error("Unable to convert std::string '" + text + "' to std::wstring!");
        Assert(false);
    }
    return result;
}

std::string IntToString(int value)
{
    // Room for the longest int, "-2147483648", which is 11 characters and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

WideString IntToWide(int value)
{
    const std::string narrow = IntToString(value);
    // Digits and the minus sign are ASCII, so each char is already its UTF-16 unit.
    return WideString(narrow.begin(), narrow.end());
}

std::string BoolToString(bool value)
{
    return value ? "true" : "false";
}

bool StringToBool(const std::string& text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    Assert(false);
    return false;
}

std::vector<std::string> SplitString(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // With an empty separator, find would match at start without advancing and the loop would not
    // end; the text is then returned as one piece.
    if (!separator.empty())
    {
        for (std::size_t found = text.find(separator, start); found != std::string::npos;
             found = text.find(separator, start))
        {
            // Skips the empty piece between neighbouring separators: "a,,b," split at "," gives
            // "a" and "b".
            if (found != start)
                pieces.push_back(text.substr(start, found - start));
            start = found + separator.size();
        }
    }
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

std::string ChangeExtension(const std::string& path, const std::string& extension)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
    {
        Assert(false);
        return extension;
    }
    // The dot itself is kept: "a/b.png" with "xml" gives "a/b.xml".
    return path.substr(0, dot + 1) + extension;
}

bool ReadBoolAttribute(const TiXmlElement* element, const char* name, bool defaultValue)
{
    const char* text = element->Attribute(name);
    // A present but malformed value gives false through StringToBool, not the default.
    return text ? StringToBool(text) : defaultValue;
}

namespace
{

// The text's leading decimal integer, held within int; false, with value untouched, when the text
// starts with none. atoi's and sscanf's own overflow is undefined or wraps; strtoll saturates.
bool ParseLeadingInt(const char* text, int& value)
{
    char* end = nullptr;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text)
        return false;
    // Clamped while still 64 bits wide, since narrowing first would lose the magnitude:
    // "99999999999" gives 2147483647.
    value = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
    return true;
}

} // namespace

int ReadIntAttribute(const TiXmlElement* element, const char* name, int defaultValue)
{
    const char* text = element->Attribute(name);
    if (!text)
        return defaultValue;
    int value = 0;
    // The result is ignored on purpose of the default: text without a leading number gives 0, as
    // atoi does, and defaultValue serves only an absent attribute.
    ParseLeadingInt(text, value);
    return value;
}

bool LoadIntAttribute(const TiXmlElement* element, const char* name, int& value)
{
    const char* text = element->Attribute(name);
    return text != nullptr && ParseLeadingInt(text, value);
}

float ReadFloatAttribute(const TiXmlElement* element, const char* name, float defaultValue)
{
    const char* text = element->Attribute(name);
    return text ? static_cast<float>(std::atof(text)) : defaultValue;
}

namespace
{

// A folder opens like a file here, and TinyXML, taking the size it reports for the file's length,
// would try to allocate far more than there is.
bool IsFolder(const std::string& path)
{
    // A path that stat cannot examine counts as no folder, so a missing file goes on to the open
    // below.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool XmlNestingWithinLimit(const std::string& path)
{
    if (IsFolder(path))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return true;
    std::string text;
    char buffer[65536];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, read);
    std::fclose(file);

    // Counts open elements the way the parser meets them; comments, declarations, CDATA and quoted
    // attribute values are skipped, so the count is never below the parser's real depth.
    const auto skipPast = [&text](std::size_t from, const char* end)
    {
        // An unclosed construct skips to the end of the text, where the next search for '<' finds
        // nothing and the scan stops.
        const std::size_t found = text.find(end, from);
        return found == std::string::npos ? text.size() : found + std::strlen(end);
    };
    int depth = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos)
    {
        // Comments and CDATA also begin with "<!", so they must be tested before the general case;
        // otherwise the first '>' inside them would end the skip.
        if (text.compare(at, 4, "<!--") == 0)
            at = skipPast(at + 4, "-->");
        else if (text.compare(at, 9, "<![CDATA[") == 0)
            at = skipPast(at + 9, "]]>");
        else if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0)
            at = skipPast(at + 2, ">");
        else if (text.compare(at, 2, "</") == 0)
        {
            // Held at zero so that stray closing tags cannot offset elements opened later.
            depth = depth > 0 ? depth - 1 : 0;
            at = skipPast(at + 2, ">");
        }
        else
        {
            // Holds the open quote character, or 0 outside quotes; a '>' inside an attribute value
            // does not end the tag.
            char quote = 0;
            std::size_t end = at + 1;
            for (; end < text.size(); ++end)
            {
                const char c = text[end];
                if (quote != 0)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
            }
            // A self-closing tag adds no level, while a tag cut off by the end of the text does:
            // "<a><b/></a>" counts 1, 1, 0.
            if (end >= text.size() || text[end - 1] != '/')
                ++depth;
            // Depth 256 still passes; the 257th open level fails.
            if (depth > MaxXmlNesting)
                return false;
            at = end + 1;
        }
    }
    return true;
}

bool XmlNestingAllowed(const std::string& path)
{
    if (XmlNestingWithinLimit(path))
        return true;
    // The silent check gives false for two reasons, so the folder test is repeated to pick the
    // right message.
    if (IsFolder(path))
        Log.Error("'" + path + "' is a folder, not a file!");
    else
        Log.Error("Elements nest deeper than " + IntToString(MaxXmlNesting) + " in file '" + path + "'!");
    Assert(false);
    return false;
}

} // namespace Engine
