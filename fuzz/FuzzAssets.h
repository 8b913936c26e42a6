#pragma once

#include <string>
#include <vector>

namespace Fuzz
{

// Files the catalogue and widget targets name beside their fuzzed input, written once into the
// scratch folder: "rgba.png" (16 × 16, a round opaque part), "rgb.png" (5 × 3), "tone.wav", and
// for each given font name "<name>.xml" with "<name>.png" (printable ASCII, Cyrillic and the
// typographic quotes and dashes, 8 pixels wide).
void WriteAssets(const std::vector<std::string>& fontNames);

// A font description of the name with those glyphs and one kerning pair.
std::string FontDescription(const std::string& name);

} // namespace Fuzz
