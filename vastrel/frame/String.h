#pragma once

#include <string>
#include <vector>

class TiXmlElement;

namespace Engine
{

// Text shown on screen: UTF-16 code units.
using WideString = std::u16string;

// Decodes narrow text to wide text: UTF-8 when utf8 is true, else the legacy code page
// (Windows-1251). Text that does not decode is reported and gives an empty string.
WideString ToWide(const std::string& text, bool utf8 = true);

std::string IntToString(int value);
WideString IntToWide(int value);
std::string BoolToString(bool value);

// True for exactly "true", false for exactly "false"; anything else is reported and gives false.
bool StringToBool(const std::string& text);

// The non-empty pieces between separators, in order.
std::vector<std::string> SplitString(const std::string& text, const std::string& separator);

// The path up to and including its last '.', then extension (given without a dot). A path
// without a dot is reported and gives the bare extension.
std::string ChangeExtension(const std::string& path, const std::string& extension);

// Attribute readers: the default when the attribute is absent, otherwise its text converted
// with StringToBool, atoi (a decimal prefix, held within int) or atof.
bool ReadBoolAttribute(const TiXmlElement* element, const char* name, bool defaultValue);
int ReadIntAttribute(const TiXmlElement* element, const char* name, int defaultValue);
float ReadFloatAttribute(const TiXmlElement* element, const char* name, float defaultValue);
// The attribute's leading decimal integer, held within int, into value; an attribute that is absent
// or does not start with a number leaves value as it was and gives false.
bool LoadIntAttribute(const TiXmlElement* element, const char* name, int& value);

// How deep the elements of a data file may nest.
constexpr int MaxXmlNesting = 256;
// Called by every loader before TinyXML reads the file: TinyXML parses nested elements
// recursively, so a file of a few hundred kilobytes of opening tags would overflow the stack.
// False, after a report, when the file's elements nest deeper than MaxXmlNesting or the path names
// a folder (which TinyXML cannot read); true otherwise, also for a file that cannot be read
// (TinyXML then reports that as usual).
bool XmlNestingAllowed(const std::string& path);
// The same check without a report, for readers that must stay silent (the prefetching worker,
// whose files the loaders read and report on again).
bool XmlNestingWithinLimit(const std::string& path);

} // namespace Engine
