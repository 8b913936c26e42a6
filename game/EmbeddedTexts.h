#pragma once

#include <vector>

namespace GameTexts
{

// One translation file built into the program: game/Texts/LANGUAGE.po as a translator left it.
struct EmbeddedText
{
    const char* Language;
    const char* Text;
};

const std::vector<EmbeddedText>& EmbeddedTexts();

} // namespace GameTexts
