#pragma once

#include "frame/String.h"

#include <string>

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

} // namespace LevelLoader

} // namespace Game
