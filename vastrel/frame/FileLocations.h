#pragma once

#include <string>
#include <vector>

namespace Engine
{

// Where the program's files are, as the platform found them at start-up. The data files are read
// relative to the working folder; the log, the player's progress and settings go to these paths.
struct FileLocations
{
    // "Log.html"; empty when its folder could not be made (the program runs without a log).
    std::string LogPath = "Log.html";
    // "Player.xml"; empty when its folder could not be made (the progress lives in memory only).
    std::string ProgressPath = "Player.xml";
    // "Settings.ini", the player's own choices (window, language); its folder is made when it is
    // first saved. Empty when there is no folder for it (the choices last for the run only).
    std::string SettingsPath = "Settings.ini";
    // Whatever went wrong, one sentence each, for the player.
    std::vector<std::string> Problems;
};

} // namespace Engine
