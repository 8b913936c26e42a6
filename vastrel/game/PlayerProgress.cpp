#include "PlayerProgress.h"

#include "LevelLoader.h"
#include "frame/FileSystem.h"
#include "frame/String.h"

#include <cstdio>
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

} // namespace

PlayerProgress::PlayerProgress(std::string path) : path(std::move(path))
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
    TiXmlDocument document;
    if (!Engine::XmlNestingAllowed(path) || !document.LoadFile(path.c_str()))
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

    std::string temporaryName;
    std::FILE* file = Engine::CreateTemporaryBeside(path, temporaryName);
    if (file == nullptr)
        return false;
    const bool written = document.SaveFile(file);
    return Engine::ReplaceWithTemporary(file, written, temporaryName, path);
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
