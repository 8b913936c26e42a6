#pragma once

#include "common/PlayerFolders.h"

#include <string>

namespace Zorvane
{

// Where the engine writes the log the program names.
//
// A program installed as PREFIX/bin/NAME with its data folder PREFIX/share/NAME/ (the folder
// InstalledData names from the program's own; not on Windows) writes its log in
// $XDG_STATE_HOME/NAME/, by default ~/.local/state/NAME/, made on first use (mode 0700). Any other
// program writes the log as named, relative to the working folder, as it always has, unless that
// folder refuses new files: then in the same state folder under ProgramName (on Windows in
// %APPDATA%/ProgramName/), with a note saying where.
class LogLocator
{
public:
    // The data folders of installed programs, relative to the program's folder.
    static const char* const InstalledData;
    // The folder name of a program that is not installed, for its log in the player's folders.
    static const char* const ProgramName;

    // Reads an environment variable as UTF-8; null when it is not set.
    using Environment = Common::PlayerFolders::Environment;

    // programPath: the running program's file, empty when unknown. Returns the log's path, or
    // empty with a problem for the player when the folder cannot be found or made; `note` says
    // where the log went when its program's folder could not take it.
    static std::string Locate(const std::string& name, const std::string& programPath,
                              const Environment& environment, std::string& problem, std::string& note);
    // The running program's file where the system tells it; empty elsewhere.
    static std::string ProgramPath();
};

} // namespace Zorvane
