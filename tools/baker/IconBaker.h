#pragma once

#include <string>
#include <vector>

namespace Baker
{

// The desktop icons of both games, painted in the colours of their own screens: the rotation
// puzzle's board (walls, open cells, the yellow goal, a stone, a plate) and the physics puzzle's
// room (green walls, the white ball on a cyan rope, the dark blue exit).
class IconBaker
{
public:
    // The sizes written, in pixels.
    static const std::vector<int>& Sizes();
    // Writes FOLDER/hicolor/NxN/apps/ID.png for each size and each game; false when a file cannot
    // be written.
    static bool Bake(const std::string& vastrelId, const std::string& puzzleId, const std::string& folder);
};

} // namespace Baker
