/*
 * Keeps the records of won levels and the furthest level reached, and stores them as XML.
 * Construction loads the file; RecordWin and Reach then change memory only, and no destructor
 * writes, so the owner has to call Save after a change. Load and Save share SavesRefused: when an
 * unusable file cannot be moved aside, later saves return false without touching it.
 */
#include "PlayerRecords.h"

#include "frame/FileSystem.h"
#include "frame/Log.h"
#include "frame/String.h"
#include "frame/XmlFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tinyxml.h>
#include <utility>

namespace Game
{

namespace
{

constexpr const char* UnreadableSuffix = ".unreadable";

// On a missing or non-numeric attribute TinyXML leaves value untouched, so the caller's default
// survives.
bool ReadCount(const TiXmlElement& element, const char* name, int& value)
{
    return element.QueryIntAttribute(name, &value) == TIXML_SUCCESS;
}

} // namespace

std::string PlayerRecords::PathBeside(const std::string& progressPath)
{
    if (progressPath.empty())
        return std::string();
    const std::size_t slash = progressPath.find_last_of("/\\");
    // The slash is kept: "saves/Player.xml" gives "saves/Records.xml", and a bare "Player.xml"
    // gives "Records.xml". Both kinds of slash are accepted.
    return (slash == std::string::npos ? std::string() : progressPath.substr(0, slash + 1)) + FileName;
}

PlayerRecords::PlayerRecords(std::string file) : Path(std::move(file))
{
    Load();
}

// Leaves SavesRefused and the file alone; the file changes only with a later Save.
void PlayerRecords::Clear()
{
    Levels = {};
    Furthest = 0;
}

bool PlayerRecords::IsEmpty() const
{
    return std::none_of(Levels.begin(), Levels.end(), [](const Level& level) { return level.Won; });
}

const PlayerRecords::Level& PlayerRecords::Get(int index) const
{
    // An index out of range gets the nearest level's record instead of reading past the array: -1
    // reads level 0.
    return Levels[static_cast<std::size_t>(std::clamp(index, 0, LevelLoader::LevelCount - 1))];
}

void PlayerRecords::RecordWin(int index, int score, int turns, int hints, int par)
{
    if (index < 0 || index >= LevelLoader::LevelCount)
        return;
    Level& level = Levels[static_cast<std::size_t>(index)];
    // The first win is taken as it is. Compared with the initial zeros, a score of -5 would lose
    // to 0 and the fewest turns would stay 0. Won is therefore set only after these lines have
    // tested it.
    level.BestScore = level.Won ? std::max(level.BestScore, score) : score;
    level.FewestTurns = level.Won ? std::min(level.FewestTurns, turns) : turns;
    level.FewestHints = level.Won ? std::min(level.FewestHints, hints) : hints;
    level.ParMatched = level.ParMatched || (hints == 0 && par > 0 && turns <= par);
    level.Won = true;
    Reach(std::min(index + 1, LevelLoader::LevelCount - 1));
}

// Furthest only grows here, so replaying an early level closes nothing; an index out of range is
// ignored.
void PlayerRecords::Reach(int index)
{
    if (index >= 0 && index < LevelLoader::LevelCount)
        Furthest = std::max(Furthest, index);
}

void PlayerRecords::Load()
{
    Clear();
    if (Path.empty())
        return;
    TiXmlDocument document;
    int error = 0;
    const Engine::XmlFileResult result = Engine::ReadXmlFile(Path, document, &error);
    if (result == Engine::XmlFileResult::Missing)
        return;
    if (result != Engine::XmlFileResult::Parsed)
    {
        Engine::ReportXmlFileResult(Path, result, error);
        std::string movedTo;
        if (Engine::MoveAside(Path, UnreadableSuffix, movedTo))
        {
            LogFailure("Unable to read the player's records from '" + Path + "'; the file is kept as '" +
                       movedTo + "' and the records start anew!");
            return;
        }
        SavesRefused = true;
        LogFailure("Unable to read the player's records from '" + Path + "', nor to move it aside (" +
                   std::strerror(errno) + "), so the records of this run will not be saved over it!");
        return;
    }
    const TiXmlElement* root = document.FirstChildElement();
    if (root == nullptr)
        return;
    // Furthest comes from this element alone; the won levels read below do not raise it. Reach
    // drops a value out of range, which leaves 0.
    if (const TiXmlElement* furthest = root->FirstChildElement("Furthest"))
        Reach(Engine::ReadIntAttribute(furthest, "value", 0));
    for (const TiXmlElement* element = root->FirstChildElement("Level"); element != nullptr;
         element = element->NextSiblingElement("Level"))
    {
        const char* id = element->Attribute("id");
        int index = -1;
        // Without an id the loop does not run, index stays -1 and the element is skipped below.
        for (int i = 0; id != nullptr && i < LevelLoader::LevelCount; ++i)
        {
            if (std::strcmp(id, LevelLoader::Identifier(i)) == 0)
                index = i;
        }
        // Filled apart and stored only once complete, so a rejected element leaves the array
        // untouched. A negative score is accepted, a negative turn count is not. Of two elements
        // with the same id, the later valid one wins.
        Level level;
        if (index < 0 || !ReadCount(*element, "score", level.BestScore) ||
            !ReadCount(*element, "turns", level.FewestTurns) || level.FewestTurns < 0)
            continue;
        // Hints are optional, unlike score and turns: without the attribute the count stays 0.
        ReadCount(*element, "hints", level.FewestHints);
        level.FewestHints = std::max(level.FewestHints, 0);
        level.ParMatched = Engine::ReadBoolAttribute(element, "par", false);
        level.Won = true;
        Levels[static_cast<std::size_t>(index)] = level;
    }
}

bool PlayerRecords::Save() const
{
    if (Path.empty() || SavesRefused)
        return false;
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", "yes"));
    TiXmlElement root("Records");
    TiXmlElement furthest("Furthest");
    furthest.SetAttribute("value", Furthest);
    root.InsertEndChild(furthest);
    for (int index = 0; index < LevelLoader::LevelCount; ++index)
    {
        const Level& level = Levels[static_cast<std::size_t>(index)];
        // Levels not won are left out and come back as empty records, since Load clears first.
        if (!level.Won)
            continue;
        TiXmlElement element("Level");
        element.SetAttribute("id", LevelLoader::Identifier(index));
        element.SetAttribute("score", level.BestScore);
        element.SetAttribute("turns", level.FewestTurns);
        element.SetAttribute("par", Engine::BoolToString(level.ParMatched));
        element.SetAttribute("hints", level.FewestHints);
        root.InsertEndChild(element);
    }
    document.InsertEndChild(root);

    int error = 0;
    if (!Engine::ReplaceFile(
            Path, [&document](std::FILE* file) { return document.SaveFile(file); }, error))
    {
        LogFailure("Unable to save the player's records to '" + Path + "': " + std::strerror(error) + "!");
        return false;
    }
    return true;
}

} // namespace Game
