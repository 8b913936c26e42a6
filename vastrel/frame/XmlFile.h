#pragma once

#include <string>
#include <string_view>

class TiXmlDocument;
class TiXmlElement;

namespace Engine
{

// How deep the elements of a data file may nest. TinyXML parses nested elements recursively, so
// a file of a few hundred kilobytes of opening tags would overflow the stack.
constexpr int MaxXmlNesting = 256;

enum class XmlFileResult
{
    Parsed,
    Missing, // the file cannot be opened
    Folder,  // the path names a folder, which TinyXML would take for a file of the folder's size
    TooDeep, // its elements nest deeper than MaxXmlNesting; nothing was parsed
    Broken,  // empty, or not well-formed: the document holds TinyXML's error
};

// The one reader of data files: reads the file once, checks the nesting on the bytes read and
// parses them into the (fresh) document exactly as TinyXML's LoadFile would (line ends CR LF and
// CR read as LF, the text ends at its first NUL, a byte order mark is skipped, an empty file is an
// error). Silent; the document's value is the path.
XmlFileResult ReadXmlFile(const std::string& path, TiXmlDocument& document);
// ReadXmlFile for the loaders: true when parsed. A file nested too deep and a folder are reported
// here; the other failures are left to the caller, which knows what the file is.
bool LoadXmlFile(const std::string& path, TiXmlDocument& document);
// The report LoadXmlFile makes on a result of ReadXmlFile for the path; true when it is Parsed.
bool ReportXmlFileResult(const std::string& path, XmlFileResult result);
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
