// Build-time tool: renders the printable ASCII glyphs of a monospaced TrueType font, hinted for
// one bit per pixel, into fixed cells of bytes (0 or 255) and writes them as a C++ source file that the
// engine compiles in.
//
// Usage: zorvane_font_baker FONT.ttf PIXEL_SIZE CELL_WIDTH CELL_HEIGHT BASELINE OUTPUT.cpp
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 7)
    {
        std::fprintf(stderr, "usage: %s FONT PIXEL_SIZE CELL_WIDTH CELL_HEIGHT BASELINE OUTPUT\n", argv[0]);
        return 2;
    }
    const int pixelSize = std::atoi(argv[2]);
    const int cellWidth = std::atoi(argv[3]);
    const int cellHeight = std::atoi(argv[4]);
    const int baseline = std::atoi(argv[5]);
    const int first = 32, last = 126;

    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0)
    {
        std::fprintf(stderr, "cannot open font %s\n", argv[1]);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, 0, pixelSize);

    std::vector<unsigned char> cells(size_t(last - first + 1) * cellWidth * cellHeight, 0);
    for (int code = first; code <= last; ++code)
    {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        unsigned char* cell = &cells[size_t(code - first) * cellWidth * cellHeight];
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column)
            {
                const int x = slot->bitmap_left + int(column);
                const int y = baseline - slot->bitmap_top + int(row);
                if (x < 0 || x >= cellWidth || y < 0 || y >= cellHeight)
                    continue;
                // Monochrome hinting gives crisp glyphs whose every pixel is the text colour.
                unsigned char value;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    value =
                        (bitmap.buffer[row * bitmap.pitch + column / 8] >> (7 - column % 8)) & 1 ? 255 : 0;
                else
                    value = bitmap.buffer[row * bitmap.pitch + column] >= 128 ? 255 : 0;
                cell[y * cellWidth + x] = value;
            }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    FILE* out = std::fopen(argv[6], "w");
    if (out == nullptr)
    {
        std::fprintf(stderr, "cannot write %s\n", argv[6]);
        return 1;
    }
    std::fprintf(out, "// Generated at build time by zorvane_font_baker; do not edit.\n");
    std::fprintf(out, "#include \"FontData.h\"\n\nnamespace Zorvane\n{\n");
    std::fprintf(out, "const int FontFirstChar = %d;\nconst int FontLastChar = %d;\n", first, last);
    std::fprintf(out, "const int FontCellWidth = %d;\nconst int FontCellHeight = %d;\n", cellWidth,
                 cellHeight);
    std::fprintf(out, "const unsigned char FontCells[] = {");
    for (size_t i = 0; i < cells.size(); ++i)
        std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : "", cells[i]);
    std::fprintf(out, "\n};\n} // namespace Zorvane\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
