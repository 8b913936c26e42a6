#pragma once

#include "FileSystem.h"
#include "PlayerWindowSize.h"

#include <string>
#include <vector>

namespace Common
{

// The player's own choices that a game keeps beside its player's files (window size, fullscreen,
// language), in a small text file as people write it: one `key=value` a line, `#` comment lines,
// a byte-order mark at the start allowed (and kept). A key given twice is the later line's;
// removing a key removes every line of it. Keys it does not know, comments and their order are
// kept as they are, so a newer or older game sharing the file loses nothing. Nothing is written
// until a value changes. Each game says what went wrong in its own words (Say).
class SettingsFile
{
public:
    // The most the file may hold; a larger one is not read (and not replaced).
    static constexpr long long MaximumSize = 64 * 1024;

    // What went wrong, for Say.
    enum class Problem
    {
        ReadFailed,  // the file (Path) could not be read: Result and Error say why
        NotReplaced, // a save refused: Detail, read from, could not be read at Load
        SaveFailed,  // a save failed: Detail is the reason
        BadValue,    // a value that is no value of its kind is ignored: Detail is the line
    };
    struct Report
    {
        Problem What;
        std::string Path;
        FileReadResult Result = FileReadResult::Read;
        int Error = 0;
        std::string Detail;
    };

    // An empty path keeps the settings in memory only. `seed` names a file to start from while the
    // file at `path` does not exist (see Load); it is never written.
    explicit SettingsFile(std::string path, std::string seed = {});
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;
    virtual ~SettingsFile() = default;

    // Reads the file over the current values. A missing file leaves the store empty and succeeds;
    // one that cannot be read (not a regular file, too large, a read error) is reported and then
    // never saved over, so that a player's file is not lost to a passing fault. Where the file
    // does not exist, the seed is read in its place: its lines are kept, and written to the path
    // once a value changes. A seed that cannot be read is reported too; where its read failed the
    // store is never saved, which would hide the seed from the next run, and where it is no usable
    // file (not a regular file, too large) the store starts empty.
    bool Load();
    // Writes the file when a value has changed since the last Load or Save: its folder is made
    // (owner only) when missing, and the file replaced atomically (ReplaceFile), so that two
    // programs saving at once leave one's file or the other's, never a mix. True when nothing
    // needed writing or the file was replaced.
    bool Save();

    // The value of `key` (its last line's); empty when it is not set.
    const std::string& Get(const std::string& key) const;
    // Sets `key` (letters, digits, '.', '-' and '_') to `value` (one line); an empty value
    // removes every line of the key. Nothing is written until Save.
    void Set(const std::string& key, const std::string& value);

    // `key` read as a size "WIDTHxHEIGHT", each a plain decimal from 1 to `largest`. False when it
    // is not set, or is not such a size: then it is reported as a bad value, and left as it is.
    bool GetSize(const std::string& key, int largest, int& width, int& height) const;
    // `key` read as a switch: "1" on, "0" or not set off; anything else is reported as a bad
    // value and reads as off.
    bool GetSwitch(const std::string& key) const;

    // The window's side as the settings may remember it, at most.
    static constexpr int LargestWindowSide = 16384;
    // The window's size and fullscreen kept at exit (keys "window" and "fullscreen"): the size
    // where it is the player's (see PlayerWindowSize), else the remembered one stays as written;
    // fullscreen when it differs from the remembered one. A bad value stays as it is while the
    // player changes nothing.
    void RememberWindow(const PlayerWindowSize& size, bool fullscreen);

    // `text` as a size "WIDTHxHEIGHT", each a plain decimal from 1 to `largest`.
    static bool ReadSize(const std::string& text, int largest, int& width, int& height);

    const std::string& GetPath() const { return Path; }

protected:
    // Says what went wrong, in the game's words and to the game's log.
    virtual void Say(const Report& report) const = 0;

private:
    // One line of the file: a setting (Key set, Text its value), or anything else kept as it
    // stands (Key empty, Text the line).
    struct Line
    {
        std::string Key;
        std::string Text;
    };

    void Parse(const std::string& text);
    std::string Compose() const;
    void SayBadValue(const std::string& key) const;

    std::string Path;
    std::string Seed;
    std::vector<Line> Lines;
    bool ByteOrderMark = false;
    bool Changed = false;
    // The file that could not be read, which no save may hide; empty when there is none.
    std::string Unread;
};

} // namespace Common
