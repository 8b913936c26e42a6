#pragma once

#include <string>
#include <vector>

namespace Engine
{

// Text shown on screen: UTF-16 code units.
using WideString = std::u16string;

// Decodes narrow text to wide text: UTF-8 when utf8 is true, else the legacy code page
// (Windows-1251). Text that does not decode is reported and gives an empty string.
WideString ToWide(const std::string& text, bool utf8 = true);
// Encodes wide text as UTF-8; a surrogate without its pair becomes U+FFFD.
std::string ToUtf8(const WideString& text);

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

} // namespace Engine
