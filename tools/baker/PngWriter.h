#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Baker
{

// Writes 8-bit RGBA pictures, rows top first, as PNG files.
class PngWriter
{
public:
    // False, with a message on standard error, when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

} // namespace Baker
