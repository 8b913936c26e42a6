#pragma once

#include <optional>
#include <string>
#include <vector>

class TiXmlDocument;

namespace Engine
{

// A font description as its file gives it: each number the attribute's decimal prefix held
// within int (absent or non-numeric text reads as 0), nothing checked and nothing reported, so
// that the prefetcher's worker can read it silently and Font checks and reports the same way
// whoever read it. Kept instead of the parsed document, which takes some forty times the memory
// (6.6 MB of heap for the game's six fonts, against 0.15 MB).
struct FontDescription
{
    struct Margin
    {
        int X = 0;
        int Y = 0;
    };
    struct Char
    {
        int Code = 0;
        int Width = 0;
        int X = 0;
        int Y = 0;
    };
    struct Pair
    {
        int First = 0;  // the character before
        int Second = 0; // the character whose pen moves
        int Offset = 0;
    };
    // A list element: the count its file states and its entries in the file's order, twins
    // included.
    template <typename Entry> struct List
    {
        int Count = 0;
        std::vector<Entry> Entries;
    };

    bool HasRoot = false;
    std::string Name;
    int Height = 0;
    bool Kerning = true;
    // The parts the file may lack.
    std::optional<Margin> Spacing;
    std::optional<List<Char>> Chars;
    std::optional<List<Pair>> Pairs;

    // The description held by a parsed document.
    static FontDescription Read(const TiXmlDocument& document);
};

} // namespace Engine
