/*
 * Builds small, well-formed images, a sound and font descriptions, and writes them through
 * FuzzFolder for fuzzed files to refer to. Each font's description and image share a base name,
 * and the glyph positions in the one must fit the size of the other.
 */
#include "FuzzAssets.h"

#include "FuzzFolder.h"
#include "PngFixture.h"
#include "WavFixture.h"

#include <png.h>

namespace Fuzz
{

namespace
{

void WriteImage(const std::string& name, int width, int height, bool alpha)
{
    TestSupport::PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Doubled coordinates keep the distance from the centre in whole numbers. At 16 x 16 a
            // corner gives 225 + 225 = 450, above 256 and so transparent; the middle gives 2 and
            // is opaque.
            const int dx = 2 * x + 1 - width;
            const int dy = 2 * y + 1 - height;
            png.pixels.insert(png.pixels.end(), {200, 100, 50});
            if (alpha)
                png.pixels.push_back(dx * dx + dy * dy <= width * width ? 255 : 0);
        }
    png.Write(FuzzFolder::File(name));
}

} // namespace

std::string FontDescription(const std::string& name)
{
    std::string chars;
    int count = 0;
    auto add = [&](int code)
    {
        // Glyphs share eight columns: the ninth starts again at x 0, and the last column ends at
        // 64, the font image's width.
        chars += "<Char code=\"" + std::to_string(code) + "\" width=\"8\" x=\"" +
                 std::to_string(count % 8 * 8) + "\" y=\"0\"/>";
        ++count;
    };
    for (int code = 32; code < 127; ++code)
        add(code);
    for (int code = 0x400; code <= 0x45F; ++code)
        add(code);
    for (int code : {0xAB, 0xBB, 0x2013, 0x2014, 0x2026})
        add(code);
    // Joined last, when `count` is final: 95 + 96 + 5 = 196 glyphs.
    return "<Font name=\"" + name +
           "\" height=\"18\" kerning=\"true\"><Spacing x=\"1\" y=\"1\"/><Chars count=\"" +
           std::to_string(count) + "\">" + chars +
           "</Chars><Pairs count=\"1\"><Pair a=\"65\" b=\"86\" offset=\"-2\"/></Pairs></Font>";
}

void WriteAssets(const std::vector<std::string>& fontNames)
{
    WriteImage("rgba.png", 16, 16, true);
    WriteImage("rgb.png", 5, 3, false);
    FuzzFolder::Write("tone.wav", TestSupport::ToneWav());
    for (const std::string& name : fontNames)
    {
        FuzzFolder::Write(name + ".xml", FontDescription(name));
        WriteImage(name + ".png", 64, 32, true);
    }
}

} // namespace Fuzz
