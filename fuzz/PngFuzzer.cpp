// PNG decoding: the bytes are a PNG file. It is decoded into the pixel block; a decoded image is
// masked and padded to powers of two as the texture upload does, without a graphics device.
// The chunk checksums are made right first (see WithChunkCrcs).
#include "FuzzFolder.h"
#include "resources/Image.h"

#include <cstdlib>
#include <memory>
#include <vector>
#include <zlib.h>

namespace
{

// Random mutations almost never keep a chunk's CRC right, and libpng rejects a chunk whose CRC is
// wrong before looking at it. The chunks' CRCs are therefore recomputed, so that the mutated
// contents reach the decoder; a chunk that runs past the end of the input is left as it is.
std::vector<std::uint8_t> WithChunkCrcs(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    std::size_t at = 8; // the signature
    while (at + 12 <= bytes.size())
    {
        const std::size_t length = static_cast<std::size_t>(bytes[at]) << 24 | bytes[at + 1] << 16 |
                                   bytes[at + 2] << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12)
            break;
        const uLong crc = crc32(0L, bytes.data() + at + 4, static_cast<uInt>(length + 4));
        std::uint8_t* end = bytes.data() + at + 8 + length;
        end[0] = static_cast<std::uint8_t>(crc >> 24);
        end[1] = static_cast<std::uint8_t>(crc >> 16);
        end[2] = static_cast<std::uint8_t>(crc >> 8);
        end[3] = static_cast<std::uint8_t>(crc);
        at += length + 12;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes = WithChunkCrcs(data, size);
    Fuzz::FuzzFolder::Write("Image.png", bytes.data(), bytes.size());
    Engine::Image image;
    if (!image.LoadPng(Fuzz::FuzzFolder::File("Image.png")))
    {
        if (image.Pixels != nullptr || image.Format != 0)
            std::abort();
        return 0;
    }
    if (image.Width <= 0 || image.Height <= 0 || image.Pixels == nullptr)
        std::abort();
    // Touch every byte of the block, so that a block shorter than Width × Height reads out of bounds.
    const std::size_t pixelBytes = static_cast<std::size_t>(image.Width) *
                                   static_cast<std::size_t>(image.Height) * image.BytesPerPixel();
    volatile unsigned sum = 0;
    for (std::size_t i = 0; i < pixelBytes; ++i)
        sum += image.Pixels[i];
    static_cast<void>(sum);

    std::unique_ptr<std::uint8_t[]> mask(image.BuildMask());
    if ((mask != nullptr) != (image.Format == Engine::FormatRGBA || image.Format == Engine::FormatAlpha))
        std::abort();
    image.PadToPowerOfTwo();
    if (image.Pixels != nullptr)
    {
        const std::size_t padded = static_cast<std::size_t>(image.TexWidth) *
                                   static_cast<std::size_t>(image.TexHeight) * image.BytesPerPixel();
        sum = image.Pixels[padded - 1];
    }
    return 0;
}
