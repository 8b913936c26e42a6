#pragma once

#include "frame/Rect.h"
#include "frame/TexCoords.h"

#include <map>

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
    // Offset added to the pen before this glyph, by the code of the character before it.
    std::map<int, int> kerning;

    int KerningAfter(int previous) const
    {
        const auto found = kerning.find(previous);
        return found == kerning.end() ? 0 : found->second;
    }
};

} // namespace Engine
