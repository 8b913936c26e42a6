#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace Baker
{

// A coverage bitmap of one rendered glyph, rows top first, placed relative to the pen on the
// baseline: its top-left pixel is Left pixels right of the pen and Top pixels above the baseline.
struct GlyphBitmap
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Rows = 0;
    int Advance = 0; // whole pixels
    std::vector<std::uint8_t> Coverage;
};

// One font file at one pixel size through FreeType (light hinting, anti-aliased).
class FontFace
{
public:
    FontFace(const std::string& file, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool IsOpen() const { return Face != nullptr; }
    bool HasChar(char32_t code) const;
    GlyphBitmap Render(char32_t code) const;
    // Line metrics in whole pixels: above and below the baseline.
    int Ascender() const;
    int Descender() const;
    FT_Face Handle() const { return Face; }

private:
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
};

} // namespace Baker
