#pragma once

#include "frame/Rect.h"
#include "frame/TexCoords.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine
{

// One character of a bitmap font: its pen advance, the quad drawn around the pen (the advance
// plus the spacing margin on every side) and where that quad sits in the font's image.
struct Glyph
{
    int code = 0;
    int width = 0;
    Rect quad;
    TexCoords coords;
    // Offset added to the pen before this glyph, by the code of the character before it: pairs
    // sorted by that code, one per code. An array rather than a tree: a font holds thousands of
    // pairs, a few per glyph, and tree nodes cost each of them an allocation and six times the
    // memory.
    std::vector<std::pair<int, int>> kerning;

    int KerningAfter(int previous) const
    {
        const auto found =
            std::lower_bound(kerning.begin(), kerning.end(), previous,
                             [](const std::pair<int, int>& pair, int before) { return pair.first < before; });
        return found == kerning.end() || found->first != previous ? 0 : found->second;
    }
};

} // namespace Engine
