#pragma once

#include <functional>
#include <string>

namespace Zorvane
{

// Where the engine writes the log the program names.
//
// A program installed as PREFIX/bin/NAME with its data folder PREFIX/share/NAME/ (the folder
// InstalledData names from the program's own; not on Windows) writes its log in
// $XDG_STATE_HOME/NAME/, by default ~/.local/state/NAME/, made on first use (mode 0700). Any other
// program writes the log as named, relative to the working folder, as it always has.
class LogLocator
{
public:
    // The data folders of installed programs, relative to the program's folder.
    static const char* const InstalledData;

    // Reads an environment variable; null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // programPath: the running program's file, empty when unknown. Returns the log's path, or
    // empty with a problem for the player when the folder cannot be found or made.
    static std::string Locate(const std::string& name, const std::string& programPath,
                              const Environment& environment, std::string& problem);
    // The running program's file where the system tells it; empty elsewhere.
    static std::string ProgramPath();
};

} // namespace Zorvane
