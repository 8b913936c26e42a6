#pragma once

#include <vector>

namespace Engine
{

// One translation file built into the program: vastrel/data/Texts/LANGUAGE.po, as a translator
// left it; the build writes the list from the files it finds there.
struct EmbeddedText
{
    const char* Language;
    const char* Text;
};

const std::vector<EmbeddedText>& EmbeddedTexts();

} // namespace Engine
