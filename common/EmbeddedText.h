#pragma once

#include <vector>

namespace Common
{

// One translation file built into a program, as a translator left it. The build writes each
// game's list from the files it finds (cmake/EmbedTexts.cmake), as
// `const std::vector<Common::EmbeddedText>& EmbeddedTexts()` in the game's own namespace, which
// the game declares where it reads them.
struct EmbeddedText
{
    const char* Language;
    const char* Text;
};

} // namespace Common
