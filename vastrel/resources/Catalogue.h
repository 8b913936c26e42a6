#pragma once

#include "frame/XmlFile.h"

#include <string>
#include <vector>

namespace Engine
{

// A resource catalogue (textures, fonts or tracks) read once into its entries, which the
// prefetcher and the loaders share. Attributes are read with the frame's readers, which report
// odd values once, here.
class Catalogue
{
public:
    struct Entry
    {
        std::string Type; // the element's name: "Texture", "Font", "Music", "Sample", ...
        std::string Name;
        std::string Path;
        bool Upload = true;
        bool Mask = false;   // textures only
        float Volume = 1.0f; // tracks only
    };

    // Reads the file silently: the root's child elements of the type, or all of them without one.
    // GetResult tells how the reading went; a catalogue not Parsed has no entries.
    explicit Catalogue(const std::string& path, const char* type = nullptr);

    const std::string& GetPath() const { return Path; }
    XmlFileResult GetResult() const { return Result; }
    // The system's errno for an Unreadable file.
    int GetError() const { return Error; }
    const std::vector<Entry>& GetEntries() const { return Entries; }

private:
    std::string Path;
    XmlFileResult Result;
    int Error = 0;
    std::vector<Entry> Entries;
};

} // namespace Engine
