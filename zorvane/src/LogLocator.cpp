#include "LogLocator.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#include <map>
#include <windows.h>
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
    if (value != nullptr && fs::u8path(value).is_absolute())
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

// Whether a new file can be made in the folder: one is made there and removed at once.
bool CanCreateFilesIn(const fs::path& folder)
{
    std::random_device seed;
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        const fs::path name = folder / (".write-test-" + std::to_string(seed()));
#ifdef _WIN32
        const int handle = _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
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
        std::error_code ignored;
        fs::remove(name, ignored);
        return true;
    }
    return false;
}

} // namespace

bool LogLocator::MakeFolders(const std::string& folder, std::string& reason)
{
    fs::path path;
    for (const fs::path& part : fs::u8path(folder))
    {
        path /= part;
        if (!path.has_relative_path())
            continue; // the root, or a drive's name alone ("C:"), which no call makes
        std::error_code error;
#ifdef _WIN32
        std::error_code made;
        if (fs::create_directory(path, made) || fs::is_directory(path, error))
            continue;
        const bool taken = fs::exists(path, error);
        const std::string failure = made ? made.message() : "it cannot be made";
#else
        if (::mkdir(path.c_str(), 0700) == 0)
            continue;
        const int code = errno;
        if (code == EEXIST && fs::is_directory(path, error))
            continue;
        const bool taken = code == EEXIST;
        const std::string failure = std::strerror(code);
#endif
        reason = taken ? "\"" + path.u8string() + "\" is a file, not a folder" : failure;
        return false;
    }
    return true;
}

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
    if (!installed && CanCreateFilesIn(here))
        return name;

    std::string reason;
    const std::string state = StateFolder(environment, reason);
    const fs::path folder = fs::u8path(state) / (installed ? program.filename() : fs::u8path(ProgramName));
    // In short lines: a message box does not wrap them.
    if (state.empty())
        problem = "Cannot find the folder for the log: " + reason + ".\nThe game runs without a log.";
    else if (!MakeFolders(folder.u8string(), reason))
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

const char* LogLocator::SystemVariable(const char* name)
{
#ifdef _WIN32
    // Kept for the caller, which holds the pointer while it works.
    static std::map<std::string, std::string> values;
    const std::wstring wideName = fs::u8path(name).wstring();
    const wchar_t* value = _wgetenv(wideName.c_str());
    if (value == nullptr)
        return nullptr;
    const int size = WideCharToMultiByte(CP_UTF8, 0, value, -1, nullptr, 0, nullptr, nullptr);
    std::string& kept = values[name];
    kept.assign(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, value, -1, &kept[0], size, nullptr, nullptr);
    return kept.c_str();
#else
    return std::getenv(name);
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
