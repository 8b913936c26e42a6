#pragma once

#include "frame/XmlFile.h"

#include <string>

namespace Game
{

// What the game remembers about its player between runs: the tutorial hints still to be shown and
// the level reached. The game screen holds one for its whole life: it is read from the file when
// constructed, written whenever the game screen changes it, and written back when destroyed.
class PlayerProgress
{
public:
    // The file the game uses, relative to the working directory.
    static constexpr const char* FilePath = "Player.xml";

    // Reset, then Load from the file. An empty name names no file: nothing is read or written.
    // `seed` names a file to start from while `file` does not exist (see Load); it is never written.
    explicit PlayerProgress(std::string file = FilePath, std::string seed = {});
    // Save.
    ~PlayerProgress();
    PlayerProgress(const PlayerProgress&) = delete;
    PlayerProgress& operator=(const PlayerProgress&) = delete;

    // Every hint enabled again and the first level.
    void Reset();
    // Reads the file over the current values. A missing file or one without any element changes
    // nothing; a missing element leaves its value; a flag other than "true" or "false" is reported
    // and read as false; a level index outside 0 to 9 becomes 0. A file that is there but cannot be
    // used (broken, not a regular file, too large, nested too deeply) changes nothing either: it is
    // reported and moved aside as UnreadableSuffix (".2", ".3", ... appended where that name is
    // taken) so that no save replaces it; where it cannot be moved, no save is made. A file whose
    // read fails (an I/O error, a refused permission, a file another program holds) is no broken
    // file: it stays where it is, the log and standard error say so, and no save is made in this
    // run. Where the file does not exist, the seed is read the same way, except that a seed whose
    // content cannot be used is only reported (it is not the game's to move) and the progress
    // starts anew; a seed whose read fails stops the saves too, which would hide it from the next
    // run.
    void Load();
    // Writes the whole file through a temporary file in the same folder, flushed to disk and then
    // renamed over the old one, so that a failed save leaves the previous file whole; the file
    // replaced keeps its permissions. A path that is a symbolic link keeps the link: the file it
    // leads to is replaced, the same way. A failure is reported in the log, not to the player; the
    // result says whether the file was replaced.
    bool Save() const;

    // Appended to the name of a player file that could not be used.
    static constexpr const char* UnreadableSuffix = ".unreadable";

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
    std::string Seed;
    // Reads the values the file holds; false when there is no such file. `own`: the file saves
    // replace, rather than the seed.
    bool Read(const std::string& path, bool own);
    // Reports the file that could not be used and, where it is the game's own, moves it aside.
    void KeepUnusableFile(const std::string& path, bool own, Engine::XmlFileResult result, int error,
                          const TiXmlDocument& document);

    // An unusable file stayed where saves would replace it, or a read failed.
    bool SavesRefused = false;
};

} // namespace Game
