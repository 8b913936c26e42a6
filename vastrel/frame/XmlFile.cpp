#include "XmlFile.h"

#include "FileSystem.h"
#include "Log.h"
#include "String.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

namespace Engine
{

namespace
{

// TinyXML's own line-end normalisation: CR LF and a lone CR become LF; the text ends at its first
// NUL, as LoadFile reads it as a C string.
std::string NormaliseLineEnds(const std::string& text)
{
    // Copied a run at a time between line ends: a description of a large font is a few hundred
    // kilobytes, and the browser's build calls a function for each character appended alone.
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::string normal;
    normal.reserve(end);
    std::size_t at = 0;
    while (at < end)
    {
        const std::size_t lineEnd = std::min(text.find('\r', at), end);
        normal.append(text, at, lineEnd - at);
        if (lineEnd == end)
            break;
        normal += '\n';
        at = lineEnd + 1;
        if (at < end && text[at] == '\n')
            ++at;
    }
    return normal;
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

XmlFileResult ReadXmlFile(const std::string& path, TiXmlDocument& document, int* error)
{
    document.SetValue(path);
    std::string text;
    int readError = 0;
    const FileReadResult read = ReadDataFile(path, MaxXmlFileSize, text, readError);
    if (error != nullptr)
        *error = readError;
    if (read != FileReadResult::Read)
    {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        switch (read)
        {
        case FileReadResult::Missing:
            return XmlFileResult::Missing;
        case FileReadResult::Folder:
            return XmlFileResult::Folder;
        case FileReadResult::NotAFile:
            return XmlFileResult::NotAFile;
        case FileReadResult::TooLarge:
            return XmlFileResult::TooLarge;
        default:
            return XmlFileResult::Unreadable;
        }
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
    int error = 0;
    const XmlFileResult result = ReadXmlFile(path, document, &error);
    return ReportXmlFileResult(path, result, error);
}

bool ReportXmlFileResult(const std::string& path, XmlFileResult result, int error)
{
    switch (result)
    {
    case XmlFileResult::TooDeep:
        LogFailure("Elements nest deeper than " + IntToString(MaxXmlNesting) + " in file '" + path + "'!");
        break;
    case XmlFileResult::Folder:
        LogFailure(DescribeDataFileFailure(path, FileReadResult::Folder, error, MaxXmlFileSize));
        break;
    case XmlFileResult::NotAFile:
        LogFailure(DescribeDataFileFailure(path, FileReadResult::NotAFile, error, MaxXmlFileSize));
        break;
    case XmlFileResult::TooLarge:
        LogFailure(DescribeDataFileFailure(path, FileReadResult::TooLarge, error, MaxXmlFileSize));
        break;
    case XmlFileResult::Unreadable:
        LogFailure(
            DescribeDataFileFailure(path, FileReadResult::Failed, error != 0 ? error : EIO, MaxXmlFileSize));
        break;
    default:
        break;
    }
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
