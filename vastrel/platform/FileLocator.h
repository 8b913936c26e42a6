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
// ~/.local/share/vastrel/, ~/.config/vastrel/ and ~/.local/state/vastrel/). Any other program works in a
// folder that holds its data, the working folder or else its own (the build tree's run folder, an unpacked
// archive), and writes there; where that folder refuses new files, it writes where an installed program does
// (on Windows in %APPDATA%\vastrel\) and says so in a note.
class FileLocator
{
public:
    // The installed data folder, relative to the program's folder.
    static const char* const InstalledData;
    // A file that every data folder holds.
    static constexpr const char* Marker = "Widgets.xml";

    // Reads an environment variable, as UTF-8; null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // programFolder: the running program's folder, empty when unknown. Paths, the ones given and
    // the ones made, are UTF-8 on every system.
    FileLocator(const std::string& programFolder, Environment variables);

    // The folder to work in; empty to stay in the working folder (which holds the data, or where
    // nothing holds it and the loaders report what is missing).
    const std::string& GetDataFolder() const { return DataFolder; }
    bool IsInstalled() const { return Installed; }

    // Makes the data folder the working folder and, for an installed program or one whose folder
    // cannot be written, creates the player's folders that are missing (mode 0700), each problem
    // described in the result.
    FileLocations Prepare() const;

private:
    // The folder under $variable, or under HOME/fallback where the variable is unset or relative;
    // empty, with the reason, when there is no home folder (or no fallback).
    std::string UserFolder(const char* variable, const char* fallback, std::string& reason) const;

    Environment Variables;
    std::string DataFolder;
    bool Installed = false;
};

} // namespace Engine
