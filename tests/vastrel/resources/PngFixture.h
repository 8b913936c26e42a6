#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport
{

// A small PNG written with libpng: rows top first as they are stored in the file.
struct PngFixture
{
    int width = 1;
    int height = 1;
    int colorType = 2; // PNG_COLOR_TYPE_RGB
    int bitDepth = 8;
    bool interlaced = false;
    bool indicesPastPalette = false;        // lets the writer store palette indices past the palette
    std::vector<std::uint8_t> pixels;       // height rows of tightly packed samples (rows of whole bytes)
    std::vector<std::uint8_t> palette;      // r, g, b triples for palette images
    std::vector<std::uint8_t> transparency; // alpha per palette entry: written as a tRNS chunk

    void Write(const std::string& path) const;
};

} // namespace TestSupport
