#pragma once

#include "frame/FileLocations.h"

#include <functional>
#include <string>

namespace Engine
{

// Where the rotation puzzle reads its data and writes the player's files.
//
// A program that lies in an installed tree (its data in InstalledData, relative to the program's
// folder; not on Windows) reads the data there and writes Player.xml in $XDG_DATA_HOME/vastrel/,
// Settings.ini in $XDG_CONFIG_HOME/vastrel/ and Log.html in $XDG_STATE_HOME/vastrel/ (by default
// ~/.local/share/vastrel/, ~/.config/vastrel/ and ~/.local/state/vastrel/). Any other program works in a folder that holds its data, the working
// folder or else its own (the build tree's run folder, an unpacked archive), and writes there.
class FileLocator
{
public:
    // The installed data folder, relative to the program's folder.
    static const char* const InstalledData;
    // A file that every data folder holds.
    static constexpr const char* Marker = "Widgets.xml";

    // Reads an environment variable; null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // programFolder: the running program's folder, empty when unknown.
    FileLocator(const std::string& programFolder, Environment variables);

    // The folder to work in; empty to stay in the working folder (which holds the data, or where
    // nothing holds it and the loaders report what is missing).
    const std::string& GetDataFolder() const { return DataFolder; }
    bool IsInstalled() const { return Installed; }

    // Makes the data folder the working folder and, for an installed program, creates the player's
    // folders that are missing (mode 0700), each problem described in the result.
    FileLocations Prepare() const;

private:
    // The folder under $variable, or under HOME/fallback where the variable is unset or relative;
    // empty, with the reason, when there is no home folder.
    std::string UserFolder(const char* variable, const char* fallback, std::string& reason) const;

    Environment Variables;
    std::string DataFolder;
    bool Installed = false;
};

} // namespace Engine
