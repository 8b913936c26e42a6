/*
 * Turns the XML catalogue into a filled board and into tables of names and pars by level index.
 * LoadLevel clears the board, finds the entry, has ReadRows check all of it, and only then passes
 * the characters one by one to SetCellFromCharacter. ReadNames and ReadPar walk a document of the
 * same shape but return vectors of LevelCount entries, matched through Identifiers. Nothing is
 * kept between calls: each one parses its file afresh.
 */
#include "LevelLoader.h"

#include "Board.h"
#include "frame/FileSystem.h"
#include "frame/Log.h"
#include "frame/XmlFile.h"

#include <algorithm>
#include <cstring>
#include <tinyxml.h>

namespace Game
{

namespace LevelLoader
{

namespace
{

const char* const Identifiers[LevelCount] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};

// The twelve row texts of a level, top row first; each is at least twelve bytes long once the
// level has been checked.
struct Rows
{
    // Borrowed from the parsed document, so they hold only while the TiXmlDocument in LoadLevel is
    // alive.
    const char* text[Board::Size] = {};
};

// Checks the entry before anything is taken from it, so that a refused level leaves the board
// empty and the previous name in place. Reports what is wrong.
bool ReadRows(const TiXmlElement& level, const std::string& identifier, const std::string& catalogPath,
              Rows& rows)
{
    const std::string where = "Level '" + identifier + "' in '" + catalogPath + "'";
    if (level.Attribute("name") == nullptr)
    {
        LogFailure(where + " has no name");
        return false;
    }
    const TiXmlElement* line = level.FirstChildElement("Line");
    // The step may follow line without a check, because a null line has already returned from the
    // body. Rows after the twelfth are not looked at.
    for (int row = 0; row < Board::Size; ++row, line = line->NextSiblingElement("Line"))
    {
        if (line == nullptr)
        {
            // The row index is also the number of rows found: a null line at row 5 means that rows
            // 0 to 4 were there.
            LogFailure(where + " has " + Engine::IntToString(row) + " rows instead of twelve");
            return false;
        }
        const char* text = line->Attribute("v");
        // The length is counted in bytes, and bytes past the twelfth are ignored, since LoadLevel
        // reads only columns 0 to 11.
        if (text == nullptr || std::strlen(text) < static_cast<std::size_t>(Board::Size))
        {
            LogFailure(where + ": row " + Engine::IntToString(row + 1) +
                       (text == nullptr ? " has no text" : " is shorter than twelve characters"));
            return false;
        }
        rows.text[row] = text;
    }
    return true;
}

// Here y is the board's row, 0 at the bottom, and the message for an unknown character gives that
// number, whereas ReadRows counts its rows from 1 at the top.
void SetCellFromCharacter(Board& board, int x, int y, char character, const std::string& identifier)
{
    switch (character)
    {
    case ' ':
        board.SetCell(x, y, CellKind::Hole);
        break;
    case '.':
        board.SetCell(x, y, CellKind::Open);
        break;
    case '0':
        board.SetCell(x, y, CellKind::Wall);
        break;
    case '*':
        board.SetCell(x, y, CellKind::Target);
        break;
    // Blocks need no SetCell of their own, as adding a block makes its cell open.
    case 'S':
        board.AddBlock(x, y, BlockKind::Stone);
        break;
    case 'P':
        board.AddBlock(x, y, BlockKind::Plate);
        break;
    default:
        LogFailure("Level '" + identifier + "': unknown cell character code " +
                   Engine::IntToString(static_cast<unsigned char>(character)) + " at column " +
                   Engine::IntToString(x) + ", row " + Engine::IntToString(y));
        break;
    }
}

} // namespace

const char* Identifier(int levelIndex)
{
    // The fallback is a real identifier and not null, so callers can build a string from the
    // result without a check.
    if (levelIndex < 0 || levelIndex >= LevelCount)
    {
        LogFailure("Level index " + Engine::IntToString(levelIndex) + " is outside 0 to 9");
        return Identifiers[0];
    }
    return Identifiers[levelIndex];
}

int NextIndex(int levelIndex)
{
    // Whatever falls outside the table goes to the first level: 8 gives 9, 9 gives 0, and -5 gives
    // 0 as well.
    const int next = levelIndex + 1;
    return next >= LevelCount || next < 0 ? 0 : next;
}

bool LoadLevel(Board& board, const std::string& identifier, Engine::WideString& levelName,
               const std::string& catalogPath)
{
    board.Clear();

    TiXmlDocument document;
    if (!Engine::LoadXmlFile(catalogPath, document))
        return false;
    const TiXmlElement* catalog = document.FirstChildElement();
    if (catalog == nullptr)
        return false;

    const TiXmlElement* level = catalog->FirstChildElement("Level");
    // The first match ends the walk, so a later entry with the same id is not reached. With no
    // match the loop leaves level null, which the check after it relies on.
    for (; level != nullptr; level = level->NextSiblingElement("Level"))
    {
        const char* id = level->Attribute("id");
        if (id == nullptr)
        {
            // It can never be played; said once per walk past it so that the author finds it.
            LogFailure("A level without an id in '" + catalogPath + "' is skipped");
            continue;
        }
        if (identifier == id)
            break;
    }
    if (level == nullptr)
        return false;

    Rows rows;
    if (!ReadRows(*level, identifier, catalogPath, rows))
        return false;

    // The attribute cannot be null here, because ReadRows refuses an entry without a name.
    levelName = Engine::ToWide(level->Attribute("name"));

    // Top row first, each row left to right: this is the order of the board's block list, and
    // so the tie-break of the fall step for the whole level.
    for (int row = 0; row < Board::Size; ++row)
    {
        // The file lists the top row first while the board's y grows upwards, so row 0 goes to y
        // 11 and row 11 to y 0.
        const int y = Board::Size - 1 - row;
        for (int x = 0; x < Board::Size; ++x)
            SetCellFromCharacter(board, x, y, rows.text[row][x], identifier);
    }
    return true;
}

std::vector<Engine::WideString> ReadNames(const std::string& catalogPath)
{
    std::vector<Engine::WideString> names(LevelCount);
    // Kept apart from the names so that a first entry without a name still claims its index; a
    // later duplicate then cannot fill it.
    std::vector<bool> found(LevelCount, false);
    TiXmlDocument document;
    if (!Engine::LoadXmlFile(catalogPath, document) || document.FirstChildElement() == nullptr)
        return names;
    for (const TiXmlElement* level = document.FirstChildElement()->FirstChildElement("Level");
         level != nullptr; level = level->NextSiblingElement("Level"))
    {
        const char* id = level->Attribute("id");
        const char* name = level->Attribute("name");
        for (int index = 0; id != nullptr && index < LevelCount; ++index)
        {
            if (found[index] || std::strcmp(id, Identifiers[index]) != 0)
                continue;
            found[index] = true;
            if (name != nullptr)
                names[index] = Engine::ToWide(name);
        }
    }
    return names;
}

std::vector<int> ReadPar(const std::string& parPath)
{
    std::vector<int> par(LevelCount, 0);
    TiXmlDocument document;
    // Existence is asked first so that a missing file never reaches LoadXmlFile and its report.
    if (!Engine::FileExists(parPath) || !Engine::LoadXmlFile(parPath, document) ||
        document.FirstChildElement() == nullptr)
        return par;
    for (const TiXmlElement* level = document.FirstChildElement()->FirstChildElement("Level");
         level != nullptr; level = level->NextSiblingElement("Level"))
    {
        const char* id = level->Attribute("id");
        int turns = 0;
        for (int index = 0; id != nullptr && index < LevelCount; ++index)
        {
            // Unlike in ReadNames, a later duplicate with a readable number replaces an earlier
            // one. A negative number is stored as 0, the value for an unknown par.
            if (std::strcmp(id, Identifiers[index]) == 0 &&
                level->QueryIntAttribute("turns", &turns) == TIXML_SUCCESS)
                par[index] = std::max(turns, 0);
        }
    }
    return par;
}

} // namespace LevelLoader

} // namespace Game
