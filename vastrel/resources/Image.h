#pragma once

#include "frame/GraphicsDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace Engine
{

// A decoded image on its way to a texture: rows of Width × bytes-per-pixel bytes with no gap,
// 8 bits per channel (R, G, B and, for FormatRGBA, A; A alone for FormatAlpha), the bottom row of
// the picture first.
// The pixel block lives on the heap only while a texture is being made.
class Image
{
public:
    Image() = default;
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // The longest side a decoded image may have. libpng allocates every row before it reads the
    // first, so a few bytes of header could otherwise claim terabytes; larger images are refused
    // while the header is read, as a libpng error.
    static constexpr int MaxSide = 8192;
    // The largest PNG file read, in bytes; larger files (and anything but a regular file) are
    // refused before they are read.
    static constexpr long long MaxFileSize = 64ll << 20;

    // Reads a whole PNG file with the expand transform: the image the active prefetcher decoded
    // from it, or else the file decoded here with reporting. On any failure (open, read, not a
    // regular file, larger than MaxFileSize, libpng error, a side longer than MaxSide, 16-bit channels, grey
    // colour types) there are no pixels afterwards; the unsupported kinds are reported here, libpng prints
    // its own messages to standard error, and the caller reports the failed load.
    bool LoadPng(const std::string& path);

    // Decodes the file itself. An RGBA picture whose colour is white throughout comes out as
    // FormatAlpha. Without reporting, nothing is written to the log, nothing is asserted and
    // libpng's errors are dropped (its warnings are printed), so that a worker thread can decode;
    // the result is the same.
    bool Decode(const std::string& path, bool report);

    // The width and height a PNG file's header gives, without decoding the picture; false for a
    // file that does not open as a data file (see LoadPng), does not begin as a PNG file does, or
    // whose sides are outside 1 to MaxSide. Nothing is reported.
    static bool ReadPngSize(const std::string& path, int& width, int& height);

    // Takes the other image's pixels and sizes, leaving it without pixels.
    void TakeFrom(Image& other);

    // Grows the block to the next powers of two, the picture in the bottom-left corner and zero
    // bytes elsewhere; nothing happens when both sides already are powers of two. The padding is
    // transparent black. An alpha image stays alpha when its outermost pixels are all transparent
    // (as a glyph atlas's are): linear filtering mixes the padding only with those, so its colour
    // never shows. Otherwise it becomes white RGBA first, since alpha alone cannot say black.
    void PadToPowerOfTwo();

    // The one-bit alpha mask of an RGBA or alpha image, pixel i = byte i / 8, bit 0x80 >> (i % 8),
    // set for alpha of 128 and more; null for RGB. Built from the unpadded block.
    std::uint8_t* BuildMask() const;
    static std::size_t MaskSize(int width, int height);

    void Free();

    // The smallest power of two not below side (side 0 and 1 give 1).
    static int NextPowerOfTwo(int side);

    int BytesPerPixel() const { return Format == FormatRGBA ? 4 : Format == FormatAlpha ? 1 : 3; }

    int Width = 0;
    int Height = 0;
    int TexWidth = 0;
    int TexHeight = 0;
    // FormatRGB, FormatRGBA, FormatAlpha (an RGBA picture white throughout) or 0 while there are
    // no valid pixels
    std::uint32_t Format = 0;
    // The block is allocated with malloc (libpng's rows are read into it), so it is
    // released with free.
    struct FreeBlock
    {
        void operator()(std::uint8_t* block) const { std::free(block); }
    };
    std::unique_ptr<std::uint8_t[], FreeBlock> Pixels;

private:
    // Replaces an RGBA block whose colour is white throughout with its alpha alone.
    void KeepAlphaIfWhite();
    // The other way: white RGBA from an alpha block; no pixels when memory runs out.
    void ExpandAlpha();
    // Whether every pixel of the first and last row and column of an alpha block is transparent.
    bool HasTransparentBorder() const;
};

} // namespace Engine
