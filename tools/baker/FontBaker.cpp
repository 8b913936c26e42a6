#include "FontBaker.h"

#include "FontFace.h"
#include "PngWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <hb-ft.h>
#include <hb.h>
#include <map>
#include <sstream>
#include <tuple>

namespace Baker
{

namespace
{

// Gap between cells in the atlas, so that linear filtering never reaches a neighbour.
constexpr int CellGap = 2;

int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value)
        result *= 2;
    return result;
}

// Kerning of every ordered pair, in whole pixels, from the font's own tables as HarfBuzz applies
// them (GPOS or the legacy table): the shaped advance of the first glyph against its plain one.
std::map<std::pair<char32_t, char32_t>, int> KerningPairs(const FontFace& face,
                                                          const std::vector<char32_t>& chars)
{
    std::map<std::pair<char32_t, char32_t>, int> pairs;
    hb_font_t* font = hb_ft_font_create_referenced(face.Handle());
    hb_ft_font_set_load_flags(font, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING);
    hb_buffer_t* buffer = hb_buffer_create();
    const hb_feature_t features[] = {
        {HB_TAG('k', 'e', 'r', 'n'), 1, 0, static_cast<unsigned int>(-1)},
        {HB_TAG('l', 'i', 'g', 'a'), 0, 0, static_cast<unsigned int>(-1)},
        {HB_TAG('c', 'l', 'i', 'g'), 0, 0, static_cast<unsigned int>(-1)},
        {HB_TAG('c', 'a', 'l', 't'), 0, 0, static_cast<unsigned int>(-1)},
    };
    for (const char32_t a : chars)
    {
        if (a == U' ')
            continue;
        hb_codepoint_t glyphA = 0;
        if (!hb_font_get_nominal_glyph(font, a, &glyphA))
            continue;
        const hb_position_t plain = hb_font_get_glyph_h_advance(font, glyphA);
        for (const char32_t b : chars)
        {
            if (b == U' ')
                continue;
            hb_buffer_clear_contents(buffer);
            const uint32_t text[2] = {static_cast<uint32_t>(a), static_cast<uint32_t>(b)};
            hb_buffer_add_utf32(buffer, text, 2, 0, 2);
            hb_buffer_guess_segment_properties(buffer);
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_shape(font, buffer, features, 4);
            unsigned int count = 0;
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
            if (count != 2)
                continue;
            const hb_position_t delta = positions[0].x_advance - plain + positions[1].x_offset;
            const int pixels = static_cast<int>(std::lround(delta / 64.0));
            if (pixels != 0)
                pairs[{a, b}] = pixels;
        }
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    return pairs;
}

// Letters some faces lack, made from a base letter and the grave accent: Ѐ Ѝ ѐ ѝ.
char32_t GraveBase(char32_t code)
{
    switch (code)
    {
    case 0x400:
        return 0x415;
    case 0x40D:
        return 0x418;
    case 0x450:
        return 0x435;
    case 0x45D:
        return 0x438;
    default:
        return 0;
    }
}

// The base letter with the accent centred over its ink, a small gap above it.
GlyphBitmap ComposeGrave(const FontFace& face, char32_t base, int pixelSize)
{
    const GlyphBitmap letter = face.Render(base);
    const GlyphBitmap mark = face.Render(U'`');
    const int gap = std::max(1, pixelSize / 16);
    const int markLeft = letter.Left + (letter.Width - mark.Width) / 2;
    const int markTop = letter.Top + gap + mark.Rows;

    GlyphBitmap out;
    out.Advance = letter.Advance;
    out.Left = std::min(letter.Left, markLeft);
    out.Top = std::max(letter.Top, markTop);
    const int right = std::max(letter.Left + letter.Width, markLeft + mark.Width);
    const int bottom = std::min(letter.Top - letter.Rows, markTop - mark.Rows);
    out.Width = right - out.Left;
    out.Rows = out.Top - bottom;
    out.Coverage.assign(static_cast<std::size_t>(out.Width) * out.Rows, 0);
    const auto place = [&out](const GlyphBitmap& g, int left, int top)
    {
        for (int y = 0; y < g.Rows; ++y)
            for (int x = 0; x < g.Width; ++x)
            {
                auto& pixel = out.Coverage[static_cast<std::size_t>(out.Top - top + y) * out.Width +
                                           (left - out.Left + x)];
                pixel = std::max(pixel, g.Coverage[static_cast<std::size_t>(y) * g.Width + x]);
            }
    };
    place(letter, letter.Left, letter.Top);
    place(mark, markLeft, markTop);
    return out;
}

// One glyph of the face: a character it lacks is made as the baked set makes it.
GlyphBitmap RenderGlyph(const FontFace& face, char32_t c, int pixelSize)
{
    // A face without a no-break space gets an ordinary one.
    if (face.HasChar(c))
        return face.Render(c);
    if (c == 0xA0)
        return face.Render(U' ');
    return ComposeGrave(face, GraveBase(c), pixelSize);
}

} // namespace

std::vector<char32_t> FontBaker::CharacterSet()
{
    std::vector<char32_t> chars;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        chars.push_back(c);
    for (char32_t c = 0x400; c <= 0x45F; ++c)
        chars.push_back(c);
    for (char32_t c : {0xA0, 0xA9, 0xAB, 0xB0, 0xB7, 0xBB, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                       0x201E, 0x2026, 0x2116})
        chars.push_back(c);
    return chars;
}

bool FontBaker::Bake(const std::string& name, const std::string& fontFile, int pixelSize,
                     const std::string& folder, int density)
{
    FontFace face(fontFile, pixelSize);
    if (!face.IsOpen())
        return false;

    std::vector<char32_t> chars;
    for (const char32_t c : CharacterSet())
    {
        if (face.HasChar(c) || c == 0xA0 ||
            (GraveBase(c) && face.HasChar(GraveBase(c)) && face.HasChar(U'`')))
            chars.push_back(c);
        else
            std::fprintf(stderr, "warning: %s has no glyph for U+%04X\n", fontFile.c_str(),
                         static_cast<unsigned>(c));
    }

    std::vector<GlyphBitmap> glyphs;
    for (const char32_t c : chars)
        glyphs.push_back(RenderGlyph(face, c, pixelSize));

    // The line box runs from the descender to the ascender; the spacing margin takes whatever any
    // glyph draws outside its advance or the line box, plus one clear pixel.
    const int ascender = face.Ascender();
    const int descender = face.Descender();
    const int height = ascender + descender;
    int spacingX = 0;
    int spacingY = 0;
    for (const GlyphBitmap& g : glyphs)
    {
        if (g.Width == 0)
            continue;
        spacingX = std::max({spacingX, -g.Left, g.Left + g.Width - g.Advance});
        spacingY = std::max({spacingY, g.Top - ascender, g.Rows - g.Top - descender});
    }
    spacingX += 1;
    spacingY += 1;

    // Shelf packing in code order, the atlas only as tall as its shelves: where the renderer needs
    // power-of-two sides the texture pads the image itself, and elsewhere the rows below the last
    // shelf would only be decoded, uploaded and kept for nothing. Of the power-of-two widths, the
    // one whose padded atlas is smallest, then whose longest side is shortest, then whose own area
    // is smallest.
    const int cellHeight = height + 2 * spacingY;
    const auto pack = [&](int width, std::vector<std::pair<int, int>>& corners)
    {
        corners.clear();
        int x = CellGap;
        int y = CellGap;
        for (const GlyphBitmap& g : glyphs)
        {
            const int cellWidth = g.Advance + 2 * spacingX;
            if (x + cellWidth + CellGap > width)
            {
                x = CellGap;
                y += cellHeight + CellGap;
            }
            corners.emplace_back(x, y);
            x += cellWidth + CellGap;
        }
        return y + cellHeight + CellGap;
    };
    const auto order = [](int atlasWidth, int atlasHeight)
    {
        return std::make_tuple(static_cast<long>(atlasWidth) * NextPowerOfTwo(atlasHeight),
                               std::max(atlasWidth, atlasHeight),
                               static_cast<long>(atlasWidth) * atlasHeight);
    };
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::vector<std::pair<int, int>> corners;
    for (int width = 64; width <= 4096; width *= 2)
    {
        int widest = 0;
        for (const GlyphBitmap& g : glyphs)
            widest = std::max(widest, g.Advance + 2 * spacingX + 2 * CellGap);
        if (widest > width)
            continue;
        std::vector<std::pair<int, int>> trial;
        const int trialHeight = pack(width, trial);
        if (atlasWidth == 0 || order(width, trialHeight) < order(atlasWidth, atlasHeight))
        {
            atlasWidth = width;
            atlasHeight = trialHeight;
            corners = trial;
        }
    }

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(atlasWidth) * atlasHeight * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        const GlyphBitmap& g = glyphs[i];
        // Pen at (spacingX, baseline) inside the cell; the baseline is ascender below the box top.
        const int originX = corners[i].first + spacingX + g.Left;
        const int originY = corners[i].second + spacingY + ascender - g.Top;
        for (int y = 0; y < g.Rows; ++y)
            for (int x = 0; x < g.Width; ++x)
            {
                const std::size_t at =
                    (static_cast<std::size_t>(originY + y) * atlasWidth + originX + x) * 4 + 3;
                rgba[at] = std::max(rgba[at], g.Coverage[static_cast<std::size_t>(y) * g.Width + x]);
            }
    }
    if (!PngWriter::Write(folder + "/" + name + ".png", atlasWidth, atlasHeight, rgba))
        return false;
    std::vector<int> advances;
    for (const GlyphBitmap& g : glyphs)
        advances.push_back(g.Advance);
    if (density > 1 && !BakeDense(name, fontFile, pixelSize, folder, density, chars, advances, corners,
                                  atlasWidth, atlasHeight, spacingX, spacingY, ascender, cellHeight))
        return false;

    const auto pairs = KerningPairs(face, chars);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<Font name=\"" << name << "\" height=\"" << height << "\" kerning=\"true\">\n";
    xml << "  <Spacing x=\"" << spacingX << "\" y=\"" << spacingY << "\"/>\n";
    xml << "  <Chars count=\"" << chars.size() << "\">\n";
    for (std::size_t i = 0; i < chars.size(); ++i)
        xml << "    <Char code=\"" << static_cast<unsigned>(chars[i]) << "\" width=\"" << glyphs[i].Advance
            << "\" x=\"" << corners[i].first << "\" y=\"" << corners[i].second << "\"/>\n";
    xml << "  </Chars>\n";
    xml << "  <Pairs count=\"" << pairs.size() << "\">\n";
    for (const auto& pair : pairs)
        xml << "    <Pair a=\"" << static_cast<unsigned>(pair.first.first) << "\" b=\""
            << static_cast<unsigned>(pair.first.second) << "\" offset=\"" << pair.second << "\"/>\n";
    xml << "  </Pairs>\n</Font>\n";

    std::ofstream out(folder + "/" + name + ".xml", std::ios::binary);
    out << xml.str();
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "Cannot write '%s/%s.xml'\n", folder.c_str(), name.c_str());
        return false;
    }
    return true;
}

bool FontBaker::BakeDense(const std::string& name, const std::string& fontFile, int pixelSize,
                          const std::string& folder, int density, const std::vector<char32_t>& chars,
                          const std::vector<int>& advances, const std::vector<std::pair<int, int>>& corners,
                          int atlasWidth, int atlasHeight, int spacingX, int spacingY, int ascender,
                          int cellHeight)
{
    const FontFace face(fontFile, pixelSize * density);
    if (!face.IsOpen())
        return false;
    const int width = atlasWidth * density;
    const int height = atlasHeight * density;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (std::size_t i = 0; i < chars.size(); ++i)
    {
        // The plain cell, density times larger: its pen and baseline scale with it, and the glyph
        // of the larger size is clipped to it, so that filtering never reaches a neighbour.
        const GlyphBitmap g = RenderGlyph(face, chars[i], pixelSize * density);
        const int cellLeft = corners[i].first * density;
        const int cellTop = corners[i].second * density;
        const int cellRight = cellLeft + (advances[i] + 2 * spacingX) * density;
        const int cellBottom = cellTop + cellHeight * density;
        const int originX = cellLeft + spacingX * density + g.Left;
        const int originY = cellTop + (spacingY + ascender) * density - g.Top;
        for (int y = 0; y < g.Rows; ++y)
            for (int x = 0; x < g.Width; ++x)
            {
                const int px = originX + x;
                const int py = originY + y;
                if (px < cellLeft || px >= cellRight || py < cellTop || py >= cellBottom)
                    continue;
                const std::size_t at = (static_cast<std::size_t>(py) * width + px) * 4 + 3;
                rgba[at] = std::max(rgba[at], g.Coverage[static_cast<std::size_t>(y) * g.Width + x]);
            }
    }
    return PngWriter::Write(folder + "/" + name + "@" + std::to_string(density) + "x.png", width, height,
                            rgba);
}

} // namespace Baker
