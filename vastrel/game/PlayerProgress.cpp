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

void ReadFlag(const TiXmlElement& root, const char* name, bool& flag)
{
    if (const TiXmlElement* element = root.FirstChildElement(name))
        flag = Engine::ReadBoolAttribute(element, "value", true);
}

void AddValue(TiXmlElement& root, const char* name, const std::string& value)
{
    TiXmlElement element(name);
    element.SetAttribute("value", value);
    root.InsertEndChild(element);
}

// A save that could not be made goes to the log with the system's reason: the run's progress is
// lost, and the log is where that can be found out.
void ReportFailedSave(const std::string& path, int error)
{
    LogFailure("Unable to save the player's progress to '" + path + "': " + std::strerror(error) + "!");
}

} // namespace

PlayerProgress::PlayerProgress(std::string file) : Path(std::move(file))
{
    Reset();
    Load();
}

PlayerProgress::~PlayerProgress()
{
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
    if (Path.empty())
        return;
    TiXmlDocument document;
    if (!Engine::LoadXmlFile(Path, document))
        return;
    const TiXmlElement* root = document.FirstChildElement();
    if (root == nullptr)
        return;

    ReadFlag(*root, "FirstRun", FirstRun);
    ReadFlag(*root, "FirstLost", FirstLost);
    ReadFlag(*root, "FirstMinusScore", FirstMinusScore);
    ReadFlag(*root, "FirstPlate", FirstPlate);
    ReadFlag(*root, "FirstMouse", FirstMouse);
    if (const TiXmlElement* element = root->FirstChildElement("LevelIndex"))
    {
        LevelIndex = Engine::ReadIntAttribute(element, "value", 0);
        if (LevelIndex < 0 || LevelIndex >= LevelLoader::LevelCount)
            LevelIndex = 0;
    }
}

bool PlayerProgress::Save() const
{
    if (Path.empty())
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

    // Through a symbolic link the link stays and its target is replaced, in the target's folder, so
    // that the rename is atomic there.
    std::string target = Path;
    if (!Engine::FollowLinks(target))
    {
        ReportFailedSave(Path, errno);
        return false;
    }
    std::string temporaryName;
    std::FILE* file = Engine::CreateTemporaryBeside(target, temporaryName);
    if (file == nullptr)
    {
        ReportFailedSave(Path, errno);
        return false;
    }
    errno = 0;
    const bool written = document.SaveFile(file);
    int error = 0;
    if (!Engine::ReplaceWithTemporary(file, written, temporaryName, target, error))
    {
        ReportFailedSave(Path, error != 0 ? error : EIO);
        return false;
    }
    return true;
}

const char* PlayerProgress::LevelIdentifier() const
{
    return LevelLoader::Identifier(LevelIndex);
}

void PlayerProgress::AdvanceLevel()
{
    LevelIndex = LevelLoader::NextIndex(LevelIndex);
}

} // namespace Game
