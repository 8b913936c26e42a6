#pragma once

#include "LevelLoader.h"

#include <array>
#include <string>

namespace Game
{

// What the player has done with each level: a won level's best score, its fewest turns, whether a
// win has matched the level's par (its fewest possible turns) without a hint, and the fewest hints
// any of its wins needed; and the furthest level reached, up to which the levels screen opens the
// levels. Kept in its own file beside the player's progress, which keeps its format.
class PlayerRecords
{
public:
    // The file's name, in the folder of the player's progress.
    static constexpr const char* FileName = "Records.xml";
    // The records' file beside a progress file; empty for an empty path (no file).
    static std::string PathBeside(const std::string& progressPath);

    struct Level
    {
        bool Won = false;
        int BestScore = 0;
        int FewestTurns = 0;
        bool ParMatched = false;
        int FewestHints = 0;
    };

    // Reads the file; an empty path names no file: nothing is read or written.
    explicit PlayerRecords(std::string file);
    PlayerRecords(const PlayerRecords&) = delete;
    PlayerRecords& operator=(const PlayerRecords&) = delete;

    // Reads the file over empty records. A missing file leaves them empty; one that cannot be used
    // (unreadable, broken, not a regular file, too large) is reported and moved aside as
    // ".unreadable" (".2", ... where taken), as the progress's is, so that no save replaces it;
    // where it cannot be moved, no save is made. Values out of range are dropped: a level's
    // record without its id, score or turns, a furthest level outside 0 to 9.
    void Load();
    // Writes the whole file through a temporary one renamed over it (Engine::ReplaceFile); false,
    // reported in the log, when it could not be replaced.
    bool Save() const;

    // No level won: a reset would lose nothing but the progress (the furthest level reached
    // beyond it comes from wins only).
    bool IsEmpty() const;
    void Clear();

    // A win of the level at `index` with `score` in `turns` turns and `hints` hints, whose par is
    // `par` (0 or less: unknown). The best score and the fewest turns and hints are kept apart;
    // par is matched by a win without hints in at most par turns, and stays matched. The level
    // after it is reached (the last level's win reaches the last level: every level is open).
    void RecordWin(int index, int score, int turns, int hints, int par);
    // The player's progress stands at `index`: it counts as reached.
    void Reach(int index);

    int GetFurthest() const { return Furthest; }
    bool IsOpen(int index) const { return index >= 0 && index <= Furthest; }
    const Level& Get(int index) const;
    const std::string& GetPath() const { return Path; }

private:
    std::string Path;
    std::array<Level, LevelLoader::LevelCount> Levels{};
    int Furthest = 0;
    bool SavesRefused = false;
};

} // namespace Game
