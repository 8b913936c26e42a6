#pragma once

#include <string>
#include <string_view>

class TiXmlDocument;
class TiXmlElement;

namespace Engine
{

// The largest data file read, in bytes: far above any catalogue, level file, widget file, font
// description or player file, and small enough to hold in memory at once.
constexpr long long MaxXmlFileSize = 16ll << 20;

// How deep the elements of a data file may nest. TinyXML parses nested elements recursively, so
// a file of a few hundred kilobytes of opening tags would overflow the stack.
constexpr int MaxXmlNesting = 256;

enum class XmlFileResult
{
    Parsed,
    Missing,    // there is no such file
    Folder,     // the path names a folder, which TinyXML would take for a file of the folder's size
    NotAFile,   // a pipe, a device or a socket, left unread
    TooLarge,   // larger than MaxXmlFileSize
    Unreadable, // the system refused to open or read it
    TooDeep,    // its elements nest deeper than MaxXmlNesting; nothing was parsed
    Broken,     // empty, or not well-formed: the document holds TinyXML's error
};

// The one reader of data files: reads the file once (a regular file only, as OpenDataFile takes
// it), checks the nesting on the bytes read and parses them into the (fresh) document exactly as
// TinyXML's LoadFile would (line ends CR LF and CR read as LF, the text ends at its first NUL, a
// byte order mark is skipped, an empty file is an error). Silent; the document's value is the
// path; the errno of an Unreadable file goes to `error` where one is given.
XmlFileResult ReadXmlFile(const std::string& path, TiXmlDocument& document, int* error = nullptr);
// ReadXmlFile for the loaders: true when parsed. A file that is not a regular one, too large,
// unreadable or nested too deep is reported here; a missing or broken file is left to the caller,
// which knows what the file is.
bool LoadXmlFile(const std::string& path, TiXmlDocument& document);
// The report LoadXmlFile makes on a result of ReadXmlFile for the path (with the errno of an
// Unreadable one); true when it is Parsed.
bool ReportXmlFileResult(const std::string& path, XmlFileResult result, int error = 0);
// Whether the elements of the text nest no deeper than MaxXmlNesting, counted the way the parser
// meets them; comments, declarations, CDATA and quoted attribute values are skipped, so the count
// is never below the parser's real depth.
bool XmlNestingWithinLimit(std::string_view text);

// Attribute readers: the default when the attribute is absent, otherwise its text converted
// with StringToBool, atoi (a decimal prefix, held within int) or atof, or the text itself.
bool ReadBoolAttribute(const TiXmlElement* element, const char* name, bool defaultValue);
int ReadIntAttribute(const TiXmlElement* element, const char* name, int defaultValue);
float ReadFloatAttribute(const TiXmlElement* element, const char* name, float defaultValue);
// The attribute's leading decimal integer, held within int, into value; an attribute that is absent
// or does not start with a number leaves value as it was and gives false.
bool LoadIntAttribute(const TiXmlElement* element, const char* name, int& value);
std::string ReadTextAttribute(const TiXmlElement* element, const char* name,
                              const std::string& defaultValue = "");

} // namespace Engine
