#pragma once

#include <string>
#include <vector>

namespace Baker
{

// Bakes one bitmap font: a PNG glyph atlas (white, coverage in alpha, so that the colour stack
// tints it) and its XML description with advances, cell corners and kerning pairs.
class FontBaker
{
public:
    // Every character a font holds: ASCII, Cyrillic U+0400..U+045F and the punctuation of the
    // game's texts (« » – — … and a few quotes).
    static std::vector<char32_t> CharacterSet();

    // Writes folder/name.xml and folder/name.png; false on failure.
    static bool Bake(const std::string& name, const std::string& fontFile, int pixelSize,
                     const std::string& folder);
};

} // namespace Baker
