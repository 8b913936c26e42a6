#pragma once

#include <string>
#include <vector>

namespace Engine
{

// Where the program's files are, as the platform found them at start-up. The data files are read
// relative to the working folder; the log and the player's progress go to the two paths.
struct FileLocations
{
    // "Log.html"; empty when its folder could not be made (the program runs without a log).
    std::string LogPath = "Log.html";
    // "Player.xml"; empty when its folder could not be made (the progress lives in memory only).
    std::string ProgressPath = "Player.xml";
    // Whatever went wrong, one sentence each, for the player.
    std::vector<std::string> Problems;
    // Where the player's files went when not where the player would look for them, one sentence
    // each: said once on standard error and in the log, never in a box.
    std::vector<std::string> Notes;
};

} // namespace Engine
