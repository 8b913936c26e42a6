#include "FileLocator.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Engine
{

#ifndef VASTREL_INSTALLED_DATA
#define VASTREL_INSTALLED_DATA "../share/vastrel"
#endif
const char* const FileLocator::InstalledData = VASTREL_INSTALLED_DATA;

namespace
{

const char* const FolderName = "vastrel";

bool HoldsData(const fs::path& folder)
{
    std::error_code error;
    return fs::is_regular_file(folder / FileLocator::Marker, error);
}

// Creates the folder and its missing parents, each new one readable by its owner alone. False,
// with the reason, when that fails.
bool MakeFolder(const fs::path& folder, std::string& reason)
{
    std::error_code error;
    fs::path path;
    for (const fs::path& part : folder)
    {
        path /= part;
        if (fs::is_directory(path, error))
            continue;
        if (fs::exists(path, error))
        {
            reason = "\"" + path.string() + "\" is a file, not a folder";
            return false;
        }
        if (!fs::create_directory(path, error))
        {
            reason = error.message();
            return false;
        }
        fs::permissions(path, fs::perms::owner_all, error);
    }
    return true;
}

// The path of one of the player's files in its folder, made if missing; empty with a problem when
// the folder cannot be made, in short lines (a message box does not wrap them).
std::string PlaceFile(const std::string& base, const std::string& reason, const char* name, const char* what,
                      const char* consequence, std::vector<std::string>& problems)
{
    if (base.empty())
    {
        problems.push_back(std::string("Cannot find the folder for ") + what + ": " + reason + ".\n" +
                           consequence);
        return {};
    }
    const fs::path folder = fs::path(base) / FolderName;
    std::string why;
    if (!MakeFolder(folder, why))
    {
        problems.push_back(std::string("Cannot create the folder for ") + what + ",\n" + folder.string() +
                           ":\n" + why + ".\n" + consequence);
        return {};
    }
    return (folder / name).string();
}

} // namespace

FileLocator::FileLocator(const std::string& programFolder, Environment variables)
    : Variables(std::move(variables))
{
    std::error_code error;
#ifndef _WIN32
    if (!programFolder.empty() && HoldsData(fs::path(programFolder) / InstalledData))
    {
        DataFolder = (fs::path(programFolder) / InstalledData).lexically_normal().string();
        Installed = true;
        return;
    }
#endif
    const fs::path working = fs::current_path(error);
    if (!error && HoldsData(working))
        return;
    if (!programFolder.empty() && HoldsData(programFolder))
        DataFolder = programFolder;
}

std::string FileLocator::UserFolder(const char* variable, const char* fallback, std::string& reason) const
{
    const char* value = Variables(variable);
    if (value != nullptr && fs::path(value).is_absolute())
        return value; // a relative value is ignored, as the base directory rules say
    const char* home = Variables("HOME");
    if (home == nullptr || *home == 0)
    {
        reason = "HOME is not set";
        return {};
    }
    std::error_code error;
    if (!fs::is_directory(home, error))
    {
        reason = std::string("the home folder \"") + home + "\" does not exist";
        return {};
    }
    return (fs::path(home) / fallback).string();
}

FileLocations FileLocator::Prepare() const
{
    FileLocations files;
    if (!DataFolder.empty())
    {
        std::error_code error;
        fs::current_path(DataFolder, error);
    }
    if (!Installed)
        return files;

    std::string reason;
    const std::string data = UserFolder("XDG_DATA_HOME", ".local/share", reason);
    files.ProgressPath = PlaceFile(data, reason, "Player.xml", "the player's progress",
                                   "The game will not remember your progress.", files.Problems);
    // The settings' folder is made when a setting is first saved: a player who changes nothing
    // finds nothing new, and one without it has nothing to be told at start-up.
    std::string ignored;
    const std::string config = UserFolder("XDG_CONFIG_HOME", ".config", ignored);
    files.SettingsPath =
        config.empty() ? std::string() : (fs::path(config) / FolderName / "Settings.ini").string();
    const std::string state = UserFolder("XDG_STATE_HOME", ".local/state", reason);
    files.LogPath =
        PlaceFile(state, reason, "Log.html", "the log", "The game runs without a log.", files.Problems);
    return files;
}

} // namespace Engine
