#include "Image.h"

#include "ResourcePrefetcher.h"
#include "frame/FileSystem.h"
#include "frame/GraphicsDevice.h"
#include "frame/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>

namespace Engine
{

namespace
{

// The colour type of a decoded white palette's alpha (libpng's types are all positive).
constexpr int AlphaOnly = -1;

// What the decoder hands back; plain data so that nothing in the decoding frame has a destructor.
struct DecodedPng
{
    int Width;
    int Height;
    int ColorType; // after the transforms: libpng's, or AlphaOnly
    int BitDepth;
    std::uint8_t* Pixels;  // malloc'ed rows, bottom row first
    FileReadResult Opened; // how opening the file went
    int OpenError;         // its errno when it failed
};

void ReadData(png_structp png, png_bytep data, png_size_t length)
{
    FILE* file = static_cast<FILE*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, file) != length)
        png_error(png, "Read data error!");
}

// libpng's own errors and warnings are printed by libpng, to standard error; the texture makes
// its own reports in the log. A decoding nobody reports on (the prefetching worker's) drops
// libpng's errors: the loader decodes a file that failed there once more, and libpng prints then.
void DropPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// A palette image whose colours are all white and some transparent (how the glyph atlases are
// baked) is read as its indices and turned into alpha through the transparency table: the same
// alpha the expanded picture would carry, without its RGBA block (four times the bytes to fill,
// and then to scan for whites). Returns the alpha of each of the 256 indices, false for any other
// image. An index past the palette (libpng warns) is black, as the expand transform makes it.
bool AlphaOfWhitePalette(png_structp png, png_infop info, std::uint8_t alpha[256], bool outside[256])
{
    png_colorp palette = nullptr;
    int colours = 0;
    png_bytep transparency = nullptr;
    int transparent = 0;
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_PLTE(png, info, &palette, &colours) == 0 ||
        png_get_tRNS(png, info, &transparency, &transparent, nullptr) == 0)
        return false;
    for (int index = 0; index < colours; ++index)
    {
        if (palette[index].red != 255 || palette[index].green != 255 || palette[index].blue != 255)
            return false;
    }
    for (int index = 0; index < 256; ++index)
    {
        alpha[index] = index < transparent ? transparency[index] : 255;
        outside[index] = index >= colours;
    }
    return true;
}

// The pixels of a white palette's indices: alpha alone, in place (colour type AlphaOnly), or, when an index
// lies past the palette, RGBA with those pixels black, in a new block (null when memory runs out). Returns
// the block.
std::uint8_t* WhitePaletteToPixels(std::uint8_t* indices, std::size_t count, const std::uint8_t alpha[256],
                                   const bool outside[256], int& colorType)
{
    bool black = false;
    for (std::size_t i = 0; i < count && !black; ++i)
        black = outside[indices[i]];
    if (!black)
    {
        for (std::size_t i = 0; i < count; ++i)
            indices[i] = alpha[indices[i]];
        colorType = AlphaOnly;
        return indices;
    }
    auto* rgba = static_cast<std::uint8_t*>(std::malloc(count * 4 + 1));
    if (rgba != nullptr)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            const std::uint8_t colour = outside[indices[i]] ? 0 : 255;
            rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = colour;
            rgba[i * 4 + 3] = alpha[indices[i]];
        }
    }
    std::free(indices);
    colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    return rgba;
}

// Reads the whole image with the expand transform, as png_read_png does, but straight into the
// pixel block: the row pointers run bottom row first, so the rows land reversed without a copy
// and libpng allocates no rows of its own.
//
// The decoder closes the file it is given. libpng returns errors with longjmp: this frame holds
// no object with a destructor, and every local that changes after setjmp and is read after the
// jump is volatile.
bool DecodePng(std::FILE* source, bool report, DecodedPng* out)
{
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, report ? nullptr : DropPngError, nullptr);
    if (!png)
    {
        std::fclose(source);
        return false;
    }
    png_set_user_limits(png, Image::MaxSide, Image::MaxSide);
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    if (!info || !endInfo)
    {
        std::fclose(source);
        png_destroy_read_struct(&png, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
        return false;
    }

    FILE* volatile file = source;
    std::uint8_t* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png)))
    {
        if (file)
            std::fclose(file);
        std::free(pixels);
        std::free(rows);
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }

    png_set_read_fn(png, file, ReadData);
    png_read_info(png, info);
    std::uint8_t alpha[256];
    bool outside[256];
    const bool whitePalette = AlphaOfWhitePalette(png, info, alpha, outside);
    if (whitePalette)
        png_set_packing(png); // an index per byte
    else
        png_set_expand(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    // Not zeroed: the rows (all seven passes of an interlaced file) write every byte, and a file that
    // ends early fails whole.
    pixels = static_cast<std::uint8_t*>(std::malloc((height ? height : 1) * (rowBytes ? rowBytes : 1)));
    rows = static_cast<png_bytep*>(std::malloc((height ? height : 1) * sizeof(png_bytep)));
    if (!pixels || !rows)
    {
        std::free(pixels);
        std::free(rows);
        std::fclose(file);
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    for (png_uint_32 row = 0; row < height; ++row)
        rows[row] = pixels + static_cast<std::size_t>(height - 1 - row) * rowBytes;
    png_read_image(png, rows);
    png_read_end(png, endInfo);
    std::free(rows);
    rows = nullptr;

    FILE* opened = file;
    file = nullptr;
    if (std::fclose(opened) != 0)
    {
        std::free(pixels);
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }

    out->Width = static_cast<int>(width);
    out->Height = static_cast<int>(height);
    out->ColorType = png_get_color_type(png, info);
    out->BitDepth = png_get_bit_depth(png, info);
    out->Pixels = pixels;
    png_destroy_read_struct(&png, &info, &endInfo);
    if (whitePalette)
    {
        out->Pixels = WhitePaletteToPixels(out->Pixels, static_cast<std::size_t>(width) * height, alpha,
                                           outside, out->ColorType);
        return out->Pixels != nullptr;
    }
    return true;
}

} // namespace

Image::~Image()
{
    Free();
}

void Image::Free()
{
    Pixels.reset();
    Format = 0;
}

bool Image::LoadPng(const std::string& path)
{
    // Both ways drop the pixels held before.
    if (ResourcePrefetcher* prefetcher = ResourcePrefetcher::Active())
    {
        if (prefetcher->TakeImage(path, *this))
            return true;
    }
    return Decode(path, true);
}

bool Image::Decode(const std::string& path, bool report)
{
    Free();
    DecodedPng decoded = {0, 0, 0, 0, nullptr, FileReadResult::Read, 0};
    // Opened before the decoder's setjmp: only a regular file within the limit is decoded.
    std::FILE* file = OpenDataFile(path, MaxFileSize, decoded.Opened, decoded.OpenError);
    if (file == nullptr)
    {
        // A missing file is the texture's own report.
        if (report && decoded.Opened != FileReadResult::Missing)
            LogFailure(DescribeDataFileFailure(path, decoded.Opened, decoded.OpenError, MaxFileSize));
        return false;
    }
    if (!DecodePng(file, report, &decoded))
        return false;

    if (decoded.BitDepth != 8)
    {
        // The upload takes 8 bits per channel only; nothing of this image is kept.
        if (report)
        {
            LogFailure("Unsupported bit depth " + std::to_string(decoded.BitDepth) + " in file '" + path +
                       "'!");
        }
        std::free(decoded.Pixels);
        return false;
    }
    if (decoded.ColorType == PNG_COLOR_TYPE_RGB)
        Format = FormatRGB;
    else if (decoded.ColorType == PNG_COLOR_TYPE_RGB_ALPHA)
        Format = FormatRGBA;
    else if (decoded.ColorType == AlphaOnly)
        Format = FormatAlpha;
    else
    {
        // Grey images carry no format the upload understands.
        if (report)
            Assert(false);
        std::free(decoded.Pixels);
        return false;
    }
    Pixels.reset(decoded.Pixels);
    Width = TexWidth = decoded.Width;
    Height = TexHeight = decoded.Height;
    if (Format == FormatRGBA)
        KeepAlphaIfWhite();
    return true;
}

void Image::KeepAlphaIfWhite()
{
    const std::size_t count = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (Pixels[i * 4] != 255 || Pixels[i * 4 + 1] != 255 || Pixels[i * 4 + 2] != 255)
            return;
    }
    auto* alpha = static_cast<std::uint8_t*>(std::malloc(count ? count : 1));
    if (!alpha)
        return; // the RGBA block draws the same
    for (std::size_t i = 0; i < count; ++i)
        alpha[i] = Pixels[i * 4 + 3];
    Pixels.reset(alpha);
    Format = FormatAlpha;
}

bool Image::HasTransparentBorder() const
{
    if (Width <= 0 || Height <= 0)
        return true;
    const std::size_t width = static_cast<std::size_t>(Width);
    const std::size_t last = static_cast<std::size_t>(Height - 1) * width;
    for (std::size_t x = 0; x < width; ++x)
    {
        if (Pixels[x] != 0 || Pixels[last + x] != 0)
            return false;
    }
    for (std::size_t row = 0; row <= last; row += width)
    {
        if (Pixels[row] != 0 || Pixels[row + width - 1] != 0)
            return false;
    }
    return true;
}

void Image::ExpandAlpha()
{
    const std::size_t count = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
    auto* rgba = static_cast<std::uint8_t*>(std::malloc(count * 4 + 1));
    if (!rgba)
    {
        Free();
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = Pixels[i];
    }
    Pixels.reset(rgba);
    Format = FormatRGBA;
}

bool Image::ReadPngSize(const std::string& path, int& width, int& height)
{
    FileReadResult opened = FileReadResult::Read;
    int error = 0;
    std::FILE* file = OpenDataFile(path, MaxFileSize, opened, error);
    if (file == nullptr)
        return false;
    // The signature, then the first chunk, which is always the header: its length, its type, the
    // width and the height, each a big-endian 32-bit number.
    png_byte head[24];
    const bool read = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    if (!read || png_sig_cmp(head, 0, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    const png_uint_32 sides[] = {png_get_uint_32(head + 16), png_get_uint_32(head + 20)};
    for (const png_uint_32 side : sides)
    {
        if (side == 0 || side > static_cast<png_uint_32>(MaxSide))
            return false;
    }
    width = static_cast<int>(sides[0]);
    height = static_cast<int>(sides[1]);
    return true;
}

void Image::TakeFrom(Image& other)
{
    if (&other == this)
        return;
    Free();
    Width = other.Width;
    Height = other.Height;
    TexWidth = other.TexWidth;
    TexHeight = other.TexHeight;
    Format = other.Format;
    Pixels = std::move(other.Pixels);
    other.Free();
}

int Image::NextPowerOfTwo(int side)
{
    unsigned int value = side > 0 ? static_cast<unsigned int>(side - 1) : 0u;
    value |= value >> 1;
    value |= value >> 2;
    value |= value >> 4;
    value |= value >> 8;
    value |= value >> 16;
    return static_cast<int>(value + 1);
}

void Image::PadToPowerOfTwo()
{
    const int paddedWidth = NextPowerOfTwo(Width);
    const int paddedHeight = NextPowerOfTwo(Height);
    if (paddedWidth == Width && paddedHeight == Height)
        return;
    if (Format == FormatAlpha && !HasTransparentBorder())
    {
        ExpandAlpha();
        if (!Pixels)
            return;
    }
    const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel());
    const std::size_t rowBytes = static_cast<std::size_t>(Width) * bpp;
    const std::size_t paddedRowBytes = static_cast<std::size_t>(paddedWidth) * bpp;
    auto* padded =
        static_cast<std::uint8_t*>(std::malloc(paddedRowBytes * static_cast<std::size_t>(paddedHeight)));
    if (!padded)
    {
        Free();
        return;
    }
    // Only the added pixels are zeroed (transparent black): the picture's own are copied over.
    for (int row = 0; row < Height; ++row)
    {
        std::memcpy(padded + row * paddedRowBytes, Pixels.get() + row * rowBytes, rowBytes);
        std::memset(padded + row * paddedRowBytes + rowBytes, 0, paddedRowBytes - rowBytes);
    }
    std::memset(padded + static_cast<std::size_t>(Height) * paddedRowBytes, 0,
                static_cast<std::size_t>(paddedHeight - Height) * paddedRowBytes);
    Pixels.reset(padded);
    TexWidth = paddedWidth;
    TexHeight = paddedHeight;
}

std::size_t Image::MaskSize(int width, int height)
{
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 7) / 8;
}

std::uint8_t* Image::BuildMask() const
{
    if ((Format != FormatRGBA && Format != FormatAlpha) || !Pixels)
        return nullptr;
    const std::size_t count = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
    const std::size_t step = static_cast<std::size_t>(BytesPerPixel());
    auto* mask = new std::uint8_t[MaskSize(Width, Height)]();
    // Rows are tight and Width is the block's width here: the mask is built before any padding.
    for (std::size_t i = 0; i < count; ++i)
    {
        if (Pixels[i * step + step - 1] > 127)
            mask[i / 8] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
    }
    return mask;
}

} // namespace Engine
