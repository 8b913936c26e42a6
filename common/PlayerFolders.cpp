#include "PlayerFolders.h"

#include "FileSystem.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#ifdef _WIN32
#include "WindowsApi.h"
#include <map>
#else
#include <cstdlib>
#endif

namespace fs = std::filesystem;

namespace Common
{

const char* PlayerFolders::SystemVariable(const char* name)
{
#ifdef _WIN32
    // The map owns the converted text behind the returned pointers. Its nodes do not move, so
    // reading another variable leaves earlier pointers valid.
    static std::map<std::string, std::string> values;
    const std::wstring wideName = fs::u8path(name).wstring();
    const wchar_t* value = _wgetenv(wideName.c_str());
    if (value == nullptr)
        return nullptr;
    // With length -1 the size counts the terminating null: "abc" gives 4, so 3 characters are
    // kept.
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

std::string PlayerFolders::Find(const Environment& environment, const char* variable, const char* fallback,
                                std::string& reason)
{
    const char* value = environment(variable);
    if (value != nullptr && fs::u8path(value).is_absolute())
        return value;
    if (fallback == nullptr)
    {
        reason = std::string(variable) + " is not set";
        return {};
    }
    const char* home = environment("HOME");
    if (home == nullptr || *home == 0)
    {
        reason = "HOME is not set";
        return {};
    }
    // The error code overload returns false instead of throwing when the folder cannot be
    // examined.
    std::error_code error;
    if (!fs::is_directory(fs::u8path(home), error))
    {
        reason = std::string("the home folder \"") + home + "\" does not exist";
        return {};
    }
    return (fs::u8path(home) / fallback).u8string();
}

bool PlayerFolders::Make(const std::string& folder, std::string& reason)
{
    fs::path path;
    for (const fs::path& part : fs::u8path(folder))
    {
        path /= part;
        // "/home/ann" comes apart as "/", "home" and "ann", so the first step holds only the root
        // and is skipped.
        if (path == path.root_path())
            continue;
        int error = 0;
        if (MakePrivateFolder(path.u8string(), error))
            continue;
        reason =
            error == EEXIST ? "\"" + path.u8string() + "\" is a file, not a folder" : std::strerror(error);
        return false;
    }
    return true;
}

} // namespace Common
