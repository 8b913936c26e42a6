#pragma once

#include <string>
#include <vector>

namespace Baker
{

// Paints the game's textures: the field plate, the hint frame, the glow behind a lit arrow, the
// edit caret, the buttons of the game and menu screens in three states, and the check box and
// track bar sets.
class TextureBaker
{
public:
    // Writes folder/<name>.png for every texture but the labelled ones (folder/<name>@2x.png at
    // density 2: the same pictures with twice the pixels each way, for high-density screens);
    // returns the names written, empty on failure.
    static std::vector<std::string> Bake(const std::string& folder, int density);
    // "" at density 1, else "@<density>x": what a denser picture's file name adds before ".png".
    static std::string DensitySuffix(int density);

    // The labels of the menu's buttons in one language: Names[i] is the button ("start" for
    // button_start), Texts[i] its label; the last is the small language control.
    struct Labels
    {
        std::string Folder; // "" for the game's own language, else the language: en/button_start_normal
        std::vector<std::string> Names;
        std::vector<std::u32string> Texts;
    };
    // Paints the labelled buttons of each language in labelFont and writes the catalogue of the
    // other languages' ones (the game's own are in the hand-written one) to folder/Labels.xml. False when a
    // label has a character the face lacks or is wider than its button. At a density above 1 the
    // denser pictures are written beside the plain ones, and the catalogue is left as it is.
    static bool BakeLabels(const std::string& labelFont, const std::string& folder,
                           const std::vector<Labels>& languages, int density);
};

} // namespace Baker
