#pragma once

#include "LogLocator.h"

#include <string>
#include <vector>

namespace Zorvane
{

// The player's own choices that the program keeps (window size, full screen, language), in a
// small text file: one `key=value` a line, `#` comment lines. Keys it does not know, comments and
// their order are kept as they are. Nothing is written until a value changes. Failures go to
// standard error: the file is read before the log exists.
class Settings
{
public:
    // The most the file may hold; a larger one is not read (and not replaced).
    static constexpr unsigned long long MaximumSize = 64 * 1024;

    // The store that zvInit made for the program; null before it and in programs that made none.
    static Settings* Current;

    // An empty path keeps the settings in memory only. `seed` names a file to start from while the
    // file at `path` does not exist (see Load); it is never written.
    explicit Settings(std::string path, std::string seed = {});
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Reads the file over the current values. A missing file leaves the store empty and succeeds;
    // one that cannot be read (not a regular file, too large, a read error) is reported and then
    // never saved over. Where the file does not exist, the seed is read in its place: its lines are
    // kept, and written to the path once a value changes. A seed that cannot be read is reported
    // too; where its read failed the store is never saved, which would hide the seed from the next
    // run, and where it is no usable file the store starts empty.
    bool Load();
    // Writes the file, when a value changed since the last Load or Save, through a temporary file
    // renamed over the old one; its folder is made (owner only) when missing.
    bool Save();

    // The value of `key`; empty when it is not set.
    const std::string& Get(const std::string& key) const;
    // Sets `key` (letters, digits, '.', '-' and '_') to `value` (one line); empty removes it.
    void Set(const std::string& key, const std::string& value);

    const std::string& GetPath() const { return Path; }

    // Where the program keeps its settings: settings.ini beside its log (logPath's folder, or the
    // working folder), or, for a program installed as PREFIX/bin/NAME with its data in
    // PREFIX/share/NAME/, $XDG_CONFIG_HOME/NAME/settings.ini (by default ~/.config/NAME/). Empty
    // when the installed program has no home folder.
    static std::string Locate(const std::string& logPath, const std::string& programPath,
                              const LogLocator::Environment& environment);
    // The seed of the settings where the folder that the log was named in (`logName`) refused new
    // files and the log went to the player's folder instead (`logMoved`: LogLocator::Locate gave a
    // note): that folder's settings.ini, the settings of runs from before it was locked. Empty
    // otherwise.
    static std::string LocateSeed(const std::string& logName, bool logMoved);

private:
    struct Line
    {
        std::string Key; // empty for a line kept as it stands
        std::string Text;
    };

    void Parse(const std::string& text);

    std::string Path;
    std::string Seed;
    std::vector<Line> Lines;
    bool Changed = false;
    // The file that could not be read, which no save may hide; empty when there is none.
    std::string Unread;
};

} // namespace Zorvane
