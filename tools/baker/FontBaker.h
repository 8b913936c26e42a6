#pragma once

#include <string>
#include <utility>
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

    // Writes folder/name.xml and folder/name.png; false on failure. Above density 1 also
    // folder/name@2x.png (for density 2): the same atlas with density times the pixels each way,
    // each cell where it was, its glyph drawn from the face at that many times the size. The
    // description, advances and kerning stay those of the plain size, so text is laid out alike.
    static bool Bake(const std::string& name, const std::string& fontFile, int pixelSize,
                     const std::string& folder, int density);

private:
    static bool BakeDense(const std::string& name, const std::string& fontFile, int pixelSize,
                          const std::string& folder, int density, const std::vector<char32_t>& chars,
                          const std::vector<int>& advances, const std::vector<std::pair<int, int>>& corners,
                          int atlasWidth, int atlasHeight, int spacingX, int spacingY, int ascender,
                          int cellHeight);
};

} // namespace Baker
