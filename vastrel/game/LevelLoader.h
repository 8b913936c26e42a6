#pragma once

#include "frame/String.h"

#include <string>
#include <vector>

namespace Game
{

class Board;

// The level catalogue: the ten level identifiers in playing order, the rule by which the level
// index moves on, and the loader that fills the board from a catalogue entry.
namespace LevelLoader
{

constexpr int LevelCount = 10;
// The catalogue the game reads, relative to the working directory. It is parsed again at every
// level start, so an edited catalogue takes effect at once.
constexpr const char* CatalogPath = "Levels/Levels.xml";
// The par of the shipped levels, their fewest winning turns, written by the build from the
// catalogue with the level solver.
constexpr const char* ParPath = "Levels/Par.xml";

// The identifier of a level index ("01" for 0 ... "10" for 9). An index outside 0 to 9 is
// reported and gives "01"; the table is never read outside its ten entries.
const char* Identifier(int levelIndex);
// The index that follows a won level: the next one, and the first again after the tenth.
int NextIndex(int levelIndex);

// Empties the board, then fills it from the first "Level" directly under the catalogue's first
// element whose "id" equals identifier byte for byte, and stores its name in levelName.
// Returns false, leaving the board empty and levelName unchanged, when the catalogue cannot be
// read or parsed, when no level has that identifier, and when the entry lacks its name, has fewer
// than twelve rows or a row shorter than twelve characters (these three are reported).
// An unknown cell character is reported and leaves a hole; loading goes on.
bool LoadLevel(Board& board, const std::string& identifier, Engine::WideString& levelName,
               const std::string& catalogPath = CatalogPath);

// The names of the ten levels, by index, as the catalogue gives them (the first entry of each
// identifier); an empty name for a level the catalogue lacks or that has no name. A catalogue that
// cannot be read gives ten empty names (and is reported as LoadLevel reports it).
std::vector<Engine::WideString> ReadNames(const std::string& catalogPath = CatalogPath);

// The par of the ten levels, by index, from a par file ("<Par><Level id="01" turns="3"/>...");
// 0 (unknown) for a level it lacks or gives no positive number of turns. A missing file gives ten
// zeros quietly; one that cannot be read is reported as the loaders report.
std::vector<int> ReadPar(const std::string& parPath = ParPath);

} // namespace LevelLoader

} // namespace Game
