// PNG decoding: the bytes are a PNG file. It is decoded into the pixel block; a decoded image is
// masked and padded to powers of two as the texture upload does, without a graphics device.
#include "FuzzFolder.h"
#include "resources/Image.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::FuzzFolder::Write("Image.png", data, size);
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
    const std::size_t bytes = static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) *
                              image.BytesPerPixel();
    volatile unsigned sum = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        sum += image.Pixels[i];
    static_cast<void>(sum);

    std::unique_ptr<std::uint8_t[]> mask(image.BuildMask());
    if ((mask != nullptr) != (image.Format == Engine::FormatRGBA))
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
