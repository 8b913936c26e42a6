#pragma once

#include <string>
#include <vector>

namespace Baker
{

// Paints the game's textures: the field plate, the hint frame, the edit caret, the buttons of
// the game and menu screens in three states, and the check box and track bar sets.
class TextureBaker
{
public:
    // labelFont: the face that writes the Russian button labels.
    // Writes folder/<name>.png for every texture; returns the names written, empty on failure.
    static std::vector<std::string> Bake(const std::string& labelFont, const std::string& folder);
};

} // namespace Baker
