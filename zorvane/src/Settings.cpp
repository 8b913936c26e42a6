/*
 * Works out where the settings file lives, words its problems for standard error, and holds texts
 * whose pointers must last. Locate and LocateSeed are static and only compute paths, an empty
 * string meaning there is none. Say and Keep work on an instance, and of these only Keep changes
 * it.
 */
#include "Settings.h"
#include "LogLocator.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Zorvane
{

Settings* Settings::Current = nullptr;

void Settings::Say(const Report& report) const
{
    std::string what = "read", reason = report.Detail;
    switch (report.What)
    {
    case Problem::ReadFailed:
        if (report.Result == Common::FileReadResult::TooLarge)
            reason = "it is larger than " + std::to_string(MaximumSize) + " bytes";
        else if (report.Result == Common::FileReadResult::Failed)
            reason = std::string("it cannot be read: ") + std::strerror(report.Error);
        else
            reason = "it is not a regular file";
        break;
    case Problem::NotReplaced:
        what = "replace";
        // Detail equal to Path means the settings file itself was unreadable; otherwise Detail
        // names the seed file.
        reason = (report.Detail == report.Path ? "it" : report.Detail + ", which it starts from,") +
                 std::string(" could not be read when the program started");
        break;
    case Problem::SaveFailed:
        what = "save";
        break;
    case Problem::BadValue:
        std::fprintf(stderr, "zorvane: ignoring %s in the settings file %s: not a value it can take\n",
                     report.Detail.c_str(), report.Path.c_str());
        // Leaves early because the closing line is worded for a whole file that failed, not one
        // value.
        return;
    }
    std::fprintf(stderr, "zorvane: cannot %s the settings file %s: %s\n", what.c_str(), report.Path.c_str(),
                 reason.c_str());
}

std::string Settings::Locate(const std::string& logPath, const std::string& programPath,
                             const LogLocator::Environment& environment)
{
#ifndef _WIN32
    // With an error code the folder test does not throw; a failed lookup counts as not installed.
    std::error_code error;
    const fs::path program(programPath);
    if (!programPath.empty() &&
        fs::is_directory(program.parent_path() / LogLocator::InstalledData / program.filename(), error))
    {
        const char* config = environment("XDG_CONFIG_HOME");
        // An unset, empty or relative value falls through to HOME.
        if (config != nullptr && fs::path(config).is_absolute())
            return (fs::path(config) / program.filename() / "settings.ini").string();
        const char* home = environment("HOME");
        if (home == nullptr || *home == 0)
            return {};
        return (fs::path(home) / ".config" / program.filename() / "settings.ini").string();
    }
#else
    (void)programPath;
    (void)environment;
#endif
    // A bare "run.log" has no parent, giving "settings.ini" in the working folder; "logs/run.log"
    // gives "logs/settings.ini".
    return (fs::u8path(logPath).parent_path() / "settings.ini").u8string();
}

const char* Settings::Keep(const std::string& text)
{
    // Set nodes stay put on later inserts, so earlier pointers remain valid; a repeated text
    // returns the existing copy.
    return Kept.insert(text).first->c_str();
}

std::string Settings::LocateSeed(const std::string& logName, bool logMoved)
{
    return logMoved ? (fs::u8path(logName).parent_path() / "settings.ini").u8string() : std::string();
}

} // namespace Zorvane
