#include "XmlFile.h"

#include "FileSystem.h"
#include "Log.h"
#include "String.h"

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

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::FILE* file = OpenFile(path, "rb");
    if (!file)
        return false;
    char buffer[65536];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, read);
    std::fclose(file);
    return true;
}

// TinyXML's own line-end normalisation: CR LF and a lone CR become LF; the text ends at its first
// NUL, as LoadFile reads it as a C string.
std::string NormaliseLineEnds(const std::string& text)
{
    std::string normal;
    normal.reserve(text.size());
    for (std::size_t at = 0; at < text.size() && text[at] != '\0'; ++at)
    {
        if (text[at] != '\r')
        {
            normal += text[at];
            continue;
        }
        normal += '\n';
        if (at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
    }
    return normal;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The text's leading decimal integer, held within int; false, with value untouched, when the text
// starts with none. atoi's and sscanf's own overflow is undefined or wraps; strtoll saturates.
bool ParseLeadingInt(const char* text, int& value)
{
    char* end = nullptr;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text)
        return false;
    value = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
    return true;
}

} // namespace

XmlFileResult ReadXmlFile(const std::string& path, TiXmlDocument& document)
{
    document.SetValue(path);
    if (IsFolder(path))
        return XmlFileResult::Folder;
    std::string text;
    if (!ReadWholeFile(path, text))
    {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return XmlFileResult::Missing;
    }
    if (!XmlNestingWithinLimit(text))
        return XmlFileResult::TooDeep;
    if (text.empty())
    {
        document.SetError(TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return XmlFileResult::Broken;
    }
    // TinyXML steps over a UTF-8 character by the length its lead byte announces, so a text that
    // ends inside one is stepped past its terminating NUL; the padding keeps every such step on a
    // NUL inside the buffer.
    std::string parsed = NormaliseLineEnds(text);
    parsed.append(8, '\0');
    document.Parse(parsed.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return document.Error() ? XmlFileResult::Broken : XmlFileResult::Parsed;
}

bool LoadXmlFile(const std::string& path, TiXmlDocument& document)
{
    return ReportXmlFileResult(path, ReadXmlFile(path, document));
}

bool ReportXmlFileResult(const std::string& path, XmlFileResult result)
{
    if (result == XmlFileResult::TooDeep || result == XmlFileResult::Folder)
        LogFailure(result == XmlFileResult::Folder
                       ? "'" + path + "' is a folder, not a file!"
                       : "Elements nest deeper than " + IntToString(MaxXmlNesting) + " in file '" + path +
                             "'!");
    return result == XmlFileResult::Parsed;
}

bool XmlNestingWithinLimit(std::string_view text)
{
    const auto skipPast = [&text](std::size_t from, const char* end)
    {
        const std::size_t found = text.find(end, from);
        return found == std::string_view::npos ? text.size() : found + std::strlen(end);
    };
    int depth = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos)
    {
        if (text.compare(at, 4, "<!--") == 0)
            at = skipPast(at + 4, "-->");
        else if (text.compare(at, 9, "<![CDATA[") == 0)
            at = skipPast(at + 9, "]]>");
        else if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0)
            at = skipPast(at + 2, ">");
        else if (text.compare(at, 2, "</") == 0)
        {
            depth = depth > 0 ? depth - 1 : 0;
            at = skipPast(at + 2, ">");
        }
        else
        {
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
            if (end >= text.size() || text[end - 1] != '/')
                ++depth;
            if (depth > MaxXmlNesting)
                return false;
            at = end + 1;
        }
    }
    return true;
}

bool ReadBoolAttribute(const TiXmlElement* element, const char* name, bool defaultValue)
{
    const char* text = element->Attribute(name);
    return text ? StringToBool(text) : defaultValue;
}

int ReadIntAttribute(const TiXmlElement* element, const char* name, int defaultValue)
{
    const char* text = element->Attribute(name);
    if (!text)
        return defaultValue;
    int value = 0;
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

std::string ReadTextAttribute(const TiXmlElement* element, const char* name, const std::string& defaultValue)
{
    const char* text = element->Attribute(name);
    return text ? text : defaultValue;
}

} // namespace Engine
