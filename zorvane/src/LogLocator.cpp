#include "LogLocator.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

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

// The player's folder for logs: on Windows %APPDATA%; elsewhere $XDG_STATE_HOME when it is
// absolute, else HOME/.local/state. Empty, with the reason, without one.
std::string StateFolder(const LogLocator::Environment& environment, std::string& reason)
{
#ifdef _WIN32
    const char* value = environment("APPDATA");
    if (value != nullptr && fs::path(value).is_absolute())
        return value;
    reason = "APPDATA is not set";
    return {};
#else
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
#endif
}

// Creates the folder and its missing parents, each new one its owner's alone from the call that
// makes it (on POSIX systems). A folder that is there already, made by another instance meanwhile
// included, is taken as it is. The root folder is never made: the browser's runtime refuses it
// as an invalid argument, node's file system as missing.
bool MakeFolder(const fs::path& folder, std::string& reason)
{
    fs::path path;
    for (const fs::path& part : folder)
    {
        path /= part;
        if (path == path.root_path())
            continue;
        std::error_code error;
#ifdef _WIN32
        if (fs::create_directory(path, error) || fs::is_directory(path, error))
            continue;
        const int failure = error ? error.value() : EEXIST;
#else
        if (::mkdir(path.c_str(), 0700) == 0)
            continue;
        const int failure = errno;
        if (failure == EEXIST && fs::is_directory(path, error))
            continue;
#endif
        reason =
            failure == EEXIST ? "\"" + path.string() + "\" is a file, not a folder" : std::strerror(failure);
        return false;
    }
    return true;
}

// Whether a new file can be made in the folder: one is made there and removed at once.
bool CanCreateFilesIn(const fs::path& folder)
{
    std::random_device seed;
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        const std::string name = (folder / (".write-test-" + std::to_string(seed()))).string();
#ifdef _WIN32
        const int handle = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
#else
        const int handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
#endif
        if (handle < 0)
        {
            if (errno == EEXIST)
                continue;
            return false;
        }
#ifdef _WIN32
        _close(handle);
#else
        ::close(handle);
#endif
        std::remove(name.c_str());
        return true;
    }
    return false;
}

} // namespace

std::string LogLocator::Locate(const std::string& name, const std::string& programPath,
                               const Environment& environment, std::string& problem, std::string& note)
{
    std::error_code error;
    const fs::path program(programPath);
    if (fs::path(name).is_absolute())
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
    const fs::path here = fs::path(name).parent_path().empty() ? fs::path(".") : fs::path(name).parent_path();
    if (!installed && CanCreateFilesIn(here))
        return name;

    std::string reason;
    const std::string state = StateFolder(environment, reason);
    const fs::path folder =
        fs::path(state) / (installed ? program.filename().string() : std::string(ProgramName));
    // In short lines: a message box does not wrap them.
    if (state.empty())
        problem = "Cannot find the folder for the log: " + reason + ".\nThe game runs without a log.";
    else if (!MakeFolder(folder, reason))
        problem = "Cannot create the folder for the log,\n" + folder.string() + ":\n" + reason +
                  ".\nThe game runs without a log.";
    if (!problem.empty())
        return {};
    const std::string path = (folder / fs::path(name).filename()).string();
    if (!installed)
    {
        const fs::path shown = (fs::absolute(here, error) / "x").lexically_normal().parent_path();
        note =
            "The folder \"" + shown.string() + "\" cannot be written: the log is kept in \"" + path + "\".";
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
