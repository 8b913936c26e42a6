/*
 * Opens a font through FreeType and copies rendered glyphs out of it. When opening fails Face
 * stays null, and the methods here test for that before using it.
 */
#include "FontFace.h"

#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace Baker
{

FontFace::FontFace(const std::string& file, int pixelSize)
{
    if (FT_Init_FreeType(&Library) != 0)
    {
        Library = nullptr;
        return;
    }
    if (FT_New_Face(Library, file.c_str(), 0, &Face) != 0)
    {
        std::fprintf(stderr, "Cannot open the font '%s'\n", file.c_str());
        Face = nullptr;
        return;
    }
    FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(pixelSize));
}

FontFace::~FontFace()
{
    // The face belongs to the library, so it is released first.
    if (Face)
        FT_Done_Face(Face);
    if (Library)
        FT_Done_FreeType(Library);
}

bool FontFace::HasChar(char32_t code) const
{
    return Face && FT_Get_Char_Index(Face, code) != 0;
}

GlyphBitmap FontFace::Render(char32_t code) const
{
    GlyphBitmap bitmap;
    if (!Face || FT_Load_Char(Face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return bitmap;
    const FT_GlyphSlot slot = Face->glyph;
    bitmap.Left = slot->bitmap_left;
    bitmap.Top = slot->bitmap_top;
    bitmap.Width = static_cast<int>(slot->bitmap.width);
    bitmap.Rows = static_cast<int>(slot->bitmap.rows);
    // FreeType advances are in 64ths of a pixel; adding 32 rounds to nearest, so 600 gives 632 >>
    // 6 = 9.
    bitmap.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    bitmap.Coverage.resize(static_cast<std::size_t>(bitmap.Width) * bitmap.Rows);
    // Copied row by row, since pitch may differ from the width, and because the next load
    // overwrites the slot.
    for (int y = 0; y < bitmap.Rows; ++y)
        for (int x = 0; x < bitmap.Width; ++x)
            bitmap.Coverage[static_cast<std::size_t>(y) * bitmap.Width + x] =
                slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    return bitmap;
}

int FontFace::Ascender() const
{
    return Face ? static_cast<int>((Face->size->metrics.ascender + 63) >> 6) : 0;
}

int FontFace::Descender() const
{
    // The descender is negative below the baseline, so it is negated and then rounded up: -200
    // gives 263 >> 6 = 4.
    return Face ? static_cast<int>((-Face->size->metrics.descender + 63) >> 6) : 0;
}

} // namespace Baker
