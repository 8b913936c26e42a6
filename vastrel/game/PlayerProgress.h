#pragma once

#include <string>

namespace Game
{

// What the game remembers about its player between runs: the tutorial hints still to be shown and
// the level reached. The game screen holds one for its whole life: it is read from the file when
// constructed and written back when destroyed; in between, changes live in memory only.
class PlayerProgress
{
public:
    // The file the game uses, relative to the working directory.
    static constexpr const char* FilePath = "Player.xml";

    // Reset, then Load from the file. An empty name names no file: nothing is read or written.
    explicit PlayerProgress(std::string file = FilePath);
    // Save.
    ~PlayerProgress();
    PlayerProgress(const PlayerProgress&) = delete;
    PlayerProgress& operator=(const PlayerProgress&) = delete;

    // Every hint enabled again and the first level.
    void Reset();
    // Reads the file over the current values. A missing or unreadable file, one nested too deeply
    // (reported) or one without any element changes nothing; a missing element leaves its value; a flag other
    // than "true" or "false" is reported and read as false; a level index outside 0 to 9 becomes 0.
    void Load();
    // Writes the whole file through a temporary file in the same folder, flushed to disk and then
    // renamed over the old one, so that a failed save leaves the previous file whole. A path that
    // is a symbolic link keeps the link: the file it leads to is replaced, the same way. A failure
    // is reported in the log, not to the player; the result says whether the file was replaced.
    bool Save() const;

    // The identifier of the current level in the catalogue.
    const char* LevelIdentifier() const;
    // After a won level: the next index, and the first again after the tenth.
    void AdvanceLevel();

    const std::string& GetPath() const { return Path; }

    bool FirstRun = true;        // the welcome hint is still to be shown
    bool FirstLost = true;       // the hint about a stone falling into a hole
    bool FirstMinusScore = true; // the hint about a score below zero
    bool FirstPlate = true;      // the hint praising the plates
    bool FirstMouse = true;      // the hint about mouse clicks (it replaces the first click's turn)
    int LevelIndex = 0;          // 0 to 9, into the table of level identifiers

private:
    std::string Path;
};

} // namespace Game
