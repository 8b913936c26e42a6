// The player's progress file: the bytes are "Player.xml". It is loaded, saved, and loaded again;
// the second load must read exactly what the first one did (a file that cannot be used is moved
// aside, and the progress starts anew).
#include "FuzzFolder.h"
#include "game/PlayerProgress.h"

#include <cstdlib>
#include <cstring>

namespace
{

struct Values
{
    bool FirstRun, FirstLost, FirstMinusScore, FirstPlate, FirstMouse;
    int LevelIndex;
    std::string Identifier;

    explicit Values(const Game::PlayerProgress& progress)
        : FirstRun(progress.FirstRun), FirstLost(progress.FirstLost),
          FirstMinusScore(progress.FirstMinusScore), FirstPlate(progress.FirstPlate),
          FirstMouse(progress.FirstMouse), LevelIndex(progress.LevelIndex),
          Identifier(progress.LevelIdentifier())
    {
    }
    bool operator==(const Values& other) const
    {
        return FirstRun == other.FirstRun && FirstLost == other.FirstLost &&
               FirstMinusScore == other.FirstMinusScore && FirstPlate == other.FirstPlate &&
               FirstMouse == other.FirstMouse && LevelIndex == other.LevelIndex &&
               Identifier == other.Identifier;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A file that cannot be used is kept aside under a name no later one takes; without this, the
    // names would run out after a hundred such inputs and the saves stop.
    Fuzz::FuzzFolder::Remove("Player.xml.unreadable");
    Fuzz::FuzzFolder::Write("Player.xml", data, size);
    const std::string path = Fuzz::FuzzFolder::File("Player.xml");

    // Each object saves again when destroyed; the file stays the one the first save wrote.
    Game::PlayerProgress first(path);
    const Values loaded(first);
    if (loaded.LevelIndex < 0 || loaded.LevelIndex >= 10)
        std::abort();
    if (!first.Save())
        std::abort();
    Game::PlayerProgress second(path);
    if (!(Values(second) == loaded))
        std::abort();
    second.AdvanceLevel();
    return 0;
}
