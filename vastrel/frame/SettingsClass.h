#pragma once

#include <map>
#include <string>
#include <vector>

namespace Engine
{

// The player's own choices that the game keeps beside the progress file (window size, full
// screen, language), in a small text file of its own: one `key=value` a line, `#` comment lines.
// Keys it does not know, comments and their order are kept as they are, so a newer or older game
// sharing the file loses nothing. Nothing is written until a value changes.
class SettingsClass
{
public:
    // The most the file may hold; a larger one is not read (and not replaced).
    static constexpr long long MaximumSize = 64 * 1024;

    // An empty path keeps the settings in memory only. `seed` names a file to start from while the
    // file at `path` does not exist (see Load); it is never written.
    explicit SettingsClass(std::string path, std::string seed = {});
    SettingsClass(const SettingsClass&) = delete;
    SettingsClass& operator=(const SettingsClass&) = delete;

    // Reads the file over the current values. A missing file leaves the store empty and succeeds;
    // one that cannot be read (not a regular file, too large, a read error) is reported in the log
    // and then never saved over, so that a player's file is not lost to a passing fault. Where the
    // file does not exist, the seed is read in its place: its lines are kept, and written to the
    // path once a value changes. A seed that cannot be read is reported too; where its read failed
    // the store is never saved, which would hide the seed from the next run, and where it is no
    // usable file (not a regular file, too large) the store starts empty.
    bool Load();
    // Writes the file when a value has changed since the last Load or Save, through a temporary
    // file renamed over the old one; a failure is reported in the log. True when nothing needed
    // writing or the file was replaced.
    bool Save();

    // The value of `key`; empty when it is not set.
    std::string Get(const std::string& key) const;
    // Sets `key` (letters, digits, '.', '-' and '_') to `value` (one line); an empty value
    // removes the key. Nothing is written until Save.
    void Set(const std::string& key, const std::string& value);

    const std::string& GetPath() const { return Path; }

private:
    // One line of the file: a setting, or anything else kept as it stands (Key empty).
    struct Line
    {
        std::string Key;
        std::string Text;
    };

    void Parse(const std::string& text);
    std::string Compose() const;

    std::string Path;
    std::string Seed;
    std::vector<Line> Lines;
    bool Changed = false;
    // The file that could not be read, which no save may hide; empty when there is none.
    std::string Unread;
};

// The game's settings, made at start-up before the window; null in programs that keep none.
extern SettingsClass* Settings;

} // namespace Engine
