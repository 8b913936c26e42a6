/*
 * Keeps the player's progress in an XML file: construction resets the values and reads the file
 * over them, destruction writes them back. Read tells only a missing file from all other outcomes,
 * and that answer decides whether the seed is tried. SavesRefused links reading to saving: once a
 * read sets it, Save does nothing for the rest of the object's life, so a file that could not be
 * read or moved is not overwritten.
 */
#include "PlayerProgress.h"

#include "LevelLoader.h"
#include "frame/FileSystem.h"
#include "frame/Log.h"
#include "frame/String.h"
#include "frame/XmlFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tinyxml.h>
#include <utility>

namespace Game
{

namespace
{

// A missing element leaves the flag as it was, so a file without it keeps the value from Reset.
void ReadFlag(const TiXmlElement& root, const char* name, bool& flag)
{
    if (const TiXmlElement* element = root.FirstChildElement(name))
        flag = Engine::ReadBoolAttribute(element, "value", true);
}

void AddValue(TiXmlElement& root, const char* name, const std::string& value)
{
    // InsertEndChild stores a copy, so the local element may end with this function.
    TiXmlElement element(name);
    element.SetAttribute("value", value);
    root.InsertEndChild(element);
}

// A save that could not be made goes to the log with the system's reason: the run's progress is
// lost, and the log is where that can be found out.
void ReportFailedSave(const std::string& path, int error)
{
    LogFailure("Unable to save the player's progress to '" + path +
               "': " + Engine::DescribeSaveFailure(path, error) + "!");
}

// A problem the player may want to act on at once (close the program that holds the file, mend
// the disk): in the log and on standard error.
void ReportLoudly(const std::string& text)
{
    LogFailure(text);
    std::fprintf(stderr, "vastrel: %s\n", text.c_str());
}

} // namespace

PlayerProgress::PlayerProgress(std::string file, std::string seed)
    : Path(std::move(file)), Seed(std::move(seed))
{
    // Reset must come first: Load changes only the values it finds.
    Reset();
    Load();
}

PlayerProgress::~PlayerProgress()
{
    // The result is dropped here; a failed write still reaches the log through Save.
    Save();
}

void PlayerProgress::Reset()
{
    FirstRun = true;
    FirstLost = true;
    FirstMinusScore = true;
    FirstPlate = true;
    FirstMouse = true;
    LevelIndex = 0;
}

void PlayerProgress::Load()
{
    // The seed is read only when the own file is missing. A broken or empty own file makes Read
    // return true, so the seed does not stand in for it.
    if (!Path.empty() && !Read(Path, true) && !Seed.empty())
        Read(Seed, false);
}

bool PlayerProgress::Read(const std::string& path, bool own)
{
    TiXmlDocument document;
    int error = 0;
    const Engine::XmlFileResult result = Engine::ReadXmlFile(path, document, &error);
    if (result == Engine::XmlFileResult::Missing)
        return false;
    if (result == Engine::XmlFileResult::Unreadable)
    {
        // The content may be whole: the next run may read it, and no save may hide it until then.
        SavesRefused = true;
        // An error of 0 is replaced by EIO, so the message does not give success as the reason.
        ReportLoudly("Unable to read the player's progress from '" + path +
                     "': " + std::strerror(error != 0 ? error : EIO) +
                     "; the file is left as it is, and the progress of this run will not be saved!");
        return true;
    }
    if (result != Engine::XmlFileResult::Parsed)
    {
        KeepUnusableFile(path, own, result, error, document);
        return true;
    }
    // A document without an element still counts as a file that is there: true keeps the seed out.
    const TiXmlElement* root = document.FirstChildElement();
    if (root == nullptr)
        return true;

    ReadFlag(*root, "FirstRun", FirstRun);
    ReadFlag(*root, "FirstLost", FirstLost);
    ReadFlag(*root, "FirstMinusScore", FirstMinusScore);
    ReadFlag(*root, "FirstPlate", FirstPlate);
    ReadFlag(*root, "FirstMouse", FirstMouse);
    if (const TiXmlElement* element = root->FirstChildElement("LevelIndex"))
    {
        LevelIndex = Engine::ReadIntAttribute(element, "value", 0);
        // An index out of range is not clamped to the nearest level: 10 becomes 0, not 9.
        if (LevelIndex < 0 || LevelIndex >= LevelLoader::LevelCount)
            LevelIndex = 0;
    }
    return true;
}

void PlayerProgress::KeepUnusableFile(const std::string& path, bool own, Engine::XmlFileResult result,
                                      int error, const TiXmlDocument& document)
{
    // The reason first, in the loaders' words; a broken file's reason is the parser's.
    Engine::ReportXmlFileResult(path, result, error);
    std::string reason;
    if (result == Engine::XmlFileResult::Broken)
    {
        reason = std::string(": ") + document.ErrorDesc();
        if (document.ErrorRow() > 0)
            reason += " (line " + Engine::IntToString(document.ErrorRow()) + ", column " +
                      Engine::IntToString(document.ErrorCol()) + ")";
    }
    const std::string what = "Unable to read the player's progress from '" + path + "'" + reason;
    // Saves stay allowed after an unusable seed, since they write to Path and not to the seed.
    if (!own)
    {
        LogFailure(what + "; the game starts anew!");
        return;
    }
    std::string movedTo;
    if (Engine::MoveAside(path, UnreadableSuffix, movedTo))
    {
        LogFailure(what + "; the file is kept as '" + movedTo + "' and the game starts anew!");
        return;
    }
    // Taken before anything else runs, because the string building and logging below may change
    // errno.
    const int moveError = errno;
    SavesRefused = true;
    LogFailure(what + "; the file cannot be moved aside (" + std::strerror(moveError) +
               "), so the progress of this run will not be saved over it!");
}

bool PlayerProgress::Save() const
{
    // False here means that nothing was tried, and nothing is logged.
    if (Path.empty() || SavesRefused)
        return false;
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", "yes"));
    TiXmlElement root("Settings");
    AddValue(root, "FirstRun", Engine::BoolToString(FirstRun));
    AddValue(root, "LevelIndex", Engine::IntToString(LevelIndex));
    AddValue(root, "FirstLost", Engine::BoolToString(FirstLost));
    AddValue(root, "FirstMinusScore", Engine::BoolToString(FirstMinusScore));
    AddValue(root, "FirstMouse", Engine::BoolToString(FirstMouse));
    AddValue(root, "FirstPlate", Engine::BoolToString(FirstPlate));
    document.InsertEndChild(root);

    int error = 0;
    if (!Engine::ReplaceFile(
            Path, [&document](std::FILE* file) { return document.SaveFile(file); }, error))
    {
        ReportFailedSave(Path, error);
        return false;
    }
    return true;
}

const char* PlayerProgress::LevelIdentifier() const
{
    return LevelLoader::Identifier(LevelIndex);
}

// Changes the index in memory only; the file follows with the next Save or the destructor.
void PlayerProgress::AdvanceLevel()
{
    LevelIndex = LevelLoader::NextIndex(LevelIndex);
}

} // namespace Game
