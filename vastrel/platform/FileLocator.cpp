#include "FileLocator.h"

#include "frame/FileSystem.h"

#include <cerrno>
#include <cstring>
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

// Creates the folder and its missing parents, each new one readable by its owner alone, made so
// in one call. A folder that is there already, made by another instance meanwhile included, is
// taken as it is. False, with the reason, when that fails. The root folder is never made: the
// browser's runtime refuses it as an invalid argument.
bool MakeFolder(const fs::path& folder, std::string& reason)
{
    fs::path path;
    for (const fs::path& part : folder)
    {
        path /= part;
        if (path == path.root_path())
            continue;
        int error = 0;
        if (MakePrivateFolder(path.string(), error))
            continue;
        reason = error == EEXIST ? "\"" + path.string() + "\" is a file, not a folder" : std::strerror(error);
        return false;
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
    const fs::path folder = fs::u8path(base) / FolderName;
    std::string why;
    if (!MakeFolder(folder, why))
    {
        problems.push_back(std::string("Cannot create the folder for ") + what + ",\n" + folder.u8string() +
                           ":\n" + why + ".\n" + consequence);
        return {};
    }
    return (folder / name).u8string();
}

// The file of that name in the folder, where there is one (whatever it is: the loader reports what
// it cannot use); empty otherwise.
std::string FileIfThere(const fs::path& folder, const char* name)
{
    std::error_code error;
    const fs::path path = folder / name;
    return fs::exists(fs::symlink_status(path, error)) ? path.u8string() : std::string();
}

} // namespace

FileLocator::FileLocator(const std::string& programFolder, Environment variables)
    : Variables(std::move(variables))
{
    std::error_code error;
#ifndef _WIN32
    if (!programFolder.empty() && HoldsData(fs::u8path(programFolder) / InstalledData))
    {
        DataFolder = (fs::u8path(programFolder) / InstalledData).lexically_normal().u8string();
        Installed = true;
        return;
    }
#endif
    const fs::path working = fs::current_path(error);
    if (!error && HoldsData(working))
        return;
    if (!programFolder.empty() && HoldsData(fs::u8path(programFolder)))
        DataFolder = programFolder;
}

std::string FileLocator::UserFolder(const char* variable, const char* fallback, std::string& reason) const
{
    const char* value = Variables(variable);
    if (value != nullptr && fs::u8path(value).is_absolute())
        return value; // a relative value is ignored, as the base directory rules say
    if (fallback == nullptr)
    {
        reason = std::string(variable) + " is not set";
        return {};
    }
    const char* home = Variables("HOME");
    if (home == nullptr || *home == 0)
    {
        reason = "HOME is not set";
        return {};
    }
    std::error_code error;
    if (!fs::is_directory(fs::u8path(home), error))
    {
        reason = std::string("the home folder \"") + home + "\" does not exist";
        return {};
    }
    return (fs::u8path(home) / fallback).u8string();
}

FileLocations FileLocator::Prepare() const
{
    FileLocations files;
    std::error_code error;
    if (!DataFolder.empty())
        fs::current_path(fs::u8path(DataFolder), error);
    // A program that is not installed writes in its folder, unless that folder refuses new files
    // (an archive unpacked in a system folder, a read-only share): then the player's files go to
    // the player's own folders, as an installed program's do, and the player is told where.
    if (!Installed && CanCreateFilesIn("."))
        return files;

    std::string reason;
#ifdef _WIN32
    const std::string data = UserFolder("APPDATA", nullptr, reason);
    const std::string& state = data;
#else
    const std::string data = UserFolder("XDG_DATA_HOME", ".local/share", reason);
#endif
    files.ProgressPath = PlaceFile(data, reason, "Player.xml", "the player's progress",
                                   "The game will not remember your progress.", files.Problems);
    // The settings' folder is made when a setting is first saved: a player who changes nothing
    // finds nothing new, and one without it has nothing to be told at start-up.
#ifdef _WIN32
    const std::string& config = data;
#else
    std::string ignored;
    const std::string config = UserFolder("XDG_CONFIG_HOME", ".config", ignored);
#endif
    files.SettingsPath =
        config.empty() ? std::string() : (fs::u8path(config) / FolderName / "Settings.ini").u8string();
#ifndef _WIN32
    const std::string state = UserFolder("XDG_STATE_HOME", ".local/state", reason);
#endif
    files.LogPath =
        PlaceFile(state, reason, "Log.html", "the log", "The game runs without a log.", files.Problems);
    if (Installed)
        return files;
    // The program's folder may hold the player's files of earlier runs (an archive that was
    // writable where it was unpacked first): they are where the player's own files start.
    const fs::path here = fs::current_path(error);
    const fs::path program = error ? fs::path(".") : here;
    if (!files.ProgressPath.empty())
        files.ProgressSeedPath = FileIfThere(program, "Player.xml");
    if (!files.SettingsPath.empty())
        files.SettingsSeedPath = FileIfThere(program, "Settings.ini");
    if (!(files.ProgressPath.empty() && files.LogPath.empty()))
    {
        std::string note = "The folder \"" + program.string() + "\" cannot be written:";
        if (!files.ProgressPath.empty())
            note += " the player's progress is kept in \"" + files.ProgressPath + "\"";
        if (!files.ProgressPath.empty() && !files.LogPath.empty())
            note += " and";
        if (!files.LogPath.empty())
            note += " the log in \"" + files.LogPath + "\"";
        files.Notes.push_back(note + ".");
    }
    return files;
}

} // namespace Engine
