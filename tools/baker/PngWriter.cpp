#include "PngWriter.h"

#include <cstdio>
#include <png.h>

namespace Baker
{

namespace
{

// libpng jumps back here on error: no object with a destructor lives in this frame. A white
// picture is written with a palette of 256 whites whose transparency is the index, one byte per
// pixel; the reader's expand transform gives back exactly the RGBA pixels, from a quarter of the
// data to inflate.
bool WriteRows(std::FILE* file, int width, int height, png_bytep* rows, bool white)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, white ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color whites[256];
    png_byte alphas[256];
    for (int i = 0; i < 256; ++i)
    {
        whites[i].red = whites[i].green = whites[i].blue = 255;
        alphas[i] = static_cast<png_byte>(i);
    }
    if (white)
    {
        png_set_PLTE(png, info, whites, 256);
        png_set_tRNS(png, info, alphas, 256, nullptr);
    }
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    bool white = true;
    for (std::size_t i = 0; i < rgba.size() && white; i += 4)
        white = rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255;
    // Rows of RGBA pixels, or of their alphas (the palette indices) for a white picture.
    std::vector<std::uint8_t> alphas;
    if (white)
    {
        alphas.resize(rgba.size() / 4);
        for (std::size_t i = 0; i < alphas.size(); ++i)
            alphas[i] = rgba[i * 4 + 3];
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (white ? 1 : 4);
    std::uint8_t* pixels = const_cast<std::uint8_t*>(white ? alphas.data() : rgba.data());
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = pixels + static_cast<std::size_t>(y) * rowBytes;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        std::fprintf(stderr, "Cannot create '%s'\n", path.c_str());
        return false;
    }
    const bool written = WriteRows(file, width, height, rows.data(), white);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        std::fprintf(stderr, "Cannot write '%s'\n", path.c_str());
    return written && closed;
}

} // namespace Baker
