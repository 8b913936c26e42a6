#include "FileLocator.h"

#include "common/PlayerFolders.h"
#include "frame/FileSystem.h"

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
    if (!Common::PlayerFolders::Make(folder.u8string(), why))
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
    return Common::PlayerFolders::Find(Variables, variable, fallback, reason);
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
