/*
 * Builds a complete PCM WAV file in memory, the header first and then the samples, with one helper
 * writing the numbers in little-endian order.
 */
#include "WavFixture.h"

#include <cmath>
#include <cstdint>

namespace TestSupport
{

namespace
{

void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::string ToneWav()
{
    const std::uint32_t rate = 22050;
    const std::uint32_t count = rate / 10;
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 of header plus 2205 samples of 2 bytes
    // give 4446.
    Put(out, 36 + count * 2, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, count * 2, 4);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const double value = std::sin(2.0 * 3.14159265 * 440.0 * i / rate) * 8000.0;
        Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xFFFF, 2);
    }
    return out;
}

} // namespace TestSupport
