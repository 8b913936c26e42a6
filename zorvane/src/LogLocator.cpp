#include "LogLocator.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Zorvane
{

#ifndef ZORVANE_INSTALLED_DATA
#define ZORVANE_INSTALLED_DATA "../share"
#endif
const char* const LogLocator::InstalledData = ZORVANE_INSTALLED_DATA;

#ifndef _WIN32
namespace
{

// The state folder: $XDG_STATE_HOME when it is absolute, else HOME/.local/state; empty, with the
// reason, without a home folder.
std::string StateFolder(const LogLocator::Environment& environment, std::string& reason)
{
    const char* value = environment("XDG_STATE_HOME");
    if (value != nullptr && fs::path(value).is_absolute())
        return value;
    const char* home = environment("HOME");
    std::error_code error;
    if (home == nullptr || *home == 0)
        reason = "HOME is not set";
    else if (!fs::is_directory(home, error))
        reason = std::string("the home folder \"") + home + "\" does not exist";
    else
        return (fs::path(home) / ".local/state").string();
    return {};
}

// Creates the folder and its missing parents, each new one its owner's alone.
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

} // namespace
#endif

std::string LogLocator::Locate(const std::string& name, const std::string& programPath,
                               const Environment& environment, std::string& problem)
{
#ifdef _WIN32
    (void)programPath;
    (void)environment;
    (void)problem;
    return name;
#else
    std::error_code error;
    const fs::path program(programPath);
    if (programPath.empty() || fs::path(name).is_absolute() ||
        !fs::is_directory(program.parent_path() / InstalledData / program.filename(), error))
        return name;

    std::string reason;
    const std::string state = StateFolder(environment, reason);
    const fs::path folder = fs::path(state) / program.filename();
    // In short lines: a message box does not wrap them.
    if (state.empty())
        problem = "Cannot find the folder for the log: " + reason + ".\nThe game runs without a log.";
    else if (!MakeFolder(folder, reason))
        problem = "Cannot create the folder for the log,\n" + folder.string() + ":\n" + reason +
                  ".\nThe game runs without a log.";
    if (!problem.empty())
        return {};
    return (folder / name).string();
#endif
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
