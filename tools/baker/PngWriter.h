#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Baker
{

// Writes 8-bit RGBA pictures, rows top first, as PNG files: RGBA, or, for a picture whose colour
// is white throughout (a glyph atlas), a palette of whites with transparency.
class PngWriter
{
public:
    // False, with a message on standard error, when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

} // namespace Baker
