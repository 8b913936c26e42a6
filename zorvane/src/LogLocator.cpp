#include "LogLocator.h"

#include "common/FileSystem.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Zorvane
{

#ifndef ZORVANE_INSTALLED_DATA
#define ZORVANE_INSTALLED_DATA "../share"
#endif
const char* const LogLocator::InstalledData = ZORVANE_INSTALLED_DATA;

#ifndef ZORVANE_PROGRAM_NAME
#define ZORVANE_PROGRAM_NAME "zorvane"
#endif
const char* const LogLocator::ProgramName = ZORVANE_PROGRAM_NAME;

namespace
{

// The player's folder for logs: on Windows %APPDATA%; elsewhere $XDG_STATE_HOME, else
// HOME/.local/state. Empty, with the reason, without one.
std::string StateFolder(const LogLocator::Environment& environment, std::string& reason)
{
#ifdef _WIN32
    return Common::PlayerFolders::Find(environment, "APPDATA", nullptr, reason);
#else
    return Common::PlayerFolders::Find(environment, "XDG_STATE_HOME", ".local/state", reason);
#endif
}

} // namespace

std::string LogLocator::Locate(const std::string& name, const std::string& programPath,
                               const Environment& environment, std::string& problem, std::string& note)
{
    std::error_code error;
    const fs::path program = fs::u8path(programPath);
    const fs::path named = fs::u8path(name);
    if (named.is_absolute())
        return name;
#ifdef _WIN32
    const bool installed = false;
#else
    const bool installed =
        !programPath.empty() &&
        fs::is_directory(program.parent_path() / InstalledData / program.filename(), error);
#endif
    // Any other program writes the log as named, unless its folder refuses new files (an archive
    // unpacked in a system folder, a read-only share): then where an installed program does.
    const fs::path here = named.parent_path().empty() ? fs::path(".") : named.parent_path();
    if (!installed && Common::CanCreateFilesIn(here.u8string()))
        return name;

    std::string reason;
    const std::string state = StateFolder(environment, reason);
    const fs::path folder = fs::u8path(state) / (installed ? program.filename() : fs::u8path(ProgramName));
    // In short lines: a message box does not wrap them.
    if (state.empty())
        problem = "Cannot find the folder for the log: " + reason + ".\nThe game runs without a log.";
    else if (!Common::PlayerFolders::Make(folder.u8string(), reason))
        problem = "Cannot create the folder for the log,\n" + folder.u8string() + ":\n" + reason +
                  ".\nThe game runs without a log.";
    if (!problem.empty())
        return {};
    const std::string path = (folder / named.filename()).u8string();
    if (!installed)
    {
        const fs::path shown = (fs::absolute(here, error) / "x").lexically_normal().parent_path();
        note =
            "The folder \"" + shown.u8string() + "\" cannot be written: the log is kept in \"" + path + "\".";
    }
    return path;
}

std::string LogLocator::ProgramPath()
{
#ifdef __linux__
    std::error_code error;
    const fs::path path = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        return path.string();
#endif
    return {};
}

} // namespace Zorvane
