/*
 * Writes the described picture to disk through libpng: header first, then the optional palette and
 * transparency, then all rows in a single call.
 */
#include "PngFixture.h"

#include <cstdio>
#include <png.h>
#include <stdexcept>

namespace TestSupport
{

void PngFixture::Write(const std::string& path) const
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so it is set before the header and
    // data calls; a failed write ends the test process.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::abort();
    }
    png_init_io(png, file);
    if (indicesPastPalette)
        png_set_check_for_invalid_index(png, 0);
    png_set_IHDR(png, info, width, height, bitDepth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors;
    // Leftover bytes that make no full triple are dropped: 7 bytes give 2 colours.
    for (std::size_t i = 0; i + 2 < palette.size(); i += 3)
        colors.push_back({palette[i], palette[i + 1], palette[i + 2]});
    if (!colors.empty())
        png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    if (!transparency.empty())
        png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
    // Derived from the data rather than the format: 64 bytes over 4 rows give 16 per row.
    const std::size_t rowBytes = pixels.size() / static_cast<std::size_t>(height);
    std::vector<png_bytep> rows;
    for (int row = 0; row < height; ++row)
        rows.push_back(const_cast<png_bytep>(pixels.data() + row * rowBytes));
    // Only the pointers are handed over, so rows and pixels must stay alive until the write below.
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

} // namespace TestSupport
