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
    // Where the program's folder refuses new files and the player's files went to the player's own
    // folders: that folder's "Player.xml" and "Settings.ini", where it holds them (an archive moved
    // into a system folder with the progress of earlier runs). The loaders read them in place of
    // ProgressPath and SettingsPath while those hold no file yet, and never write them. Empty
    // otherwise.
    std::string ProgressSeedPath;
    std::string SettingsSeedPath;
    // Whatever went wrong, one sentence each, for the player.
    std::vector<std::string> Problems;
    // Where the player's files went when not where the player would look for them, one sentence
    // each: said once on standard error and in the log, never in a box.
    std::vector<std::string> Notes;
};

} // namespace Engine
