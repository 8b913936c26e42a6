#include "PlayerProgress.h"

#include "LevelLoader.h"
#include "frame/Log.h"
#include "frame/String.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename inside the folder durable; a folder that cannot be opened or synced (some file
// systems refuse) does not undo the save, which is already complete.
void SyncFolder(const std::string& folder)
{
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (handle < 0)
        return;
    fsync(handle);
    close(handle);
}

// The file that a write through the path reaches: symbolic links followed, relative ones from the
// folder of the link, to a target that may not exist yet. False (errno ELOOP) past 40 links.
bool FollowLinks(std::string& path)
{
    for (int links = 0; links < 40; ++links)
    {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4095) + 1);
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return true; // changed under us: the path as it is
        const std::string next(target.data(), static_cast<std::size_t>(length));
        path = !next.empty() && next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

// A save that could not be made goes to the log with the system's reason: the run's progress is
// lost, and the log is where that can be found out.
void ReportFailedSave(const std::string& path, int error)
{
    Engine::Log.Error("Unable to save the player's progress to '" + path + "': " + std::strerror(error) +
                      "!");
    Assert(false);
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
    if (path.empty())
        return;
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
    if (path.empty())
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
    std::string target = path;
    if (!FollowLinks(target))
    {
        ReportFailedSave(path, errno);
        return false;
    }
    std::string temporaryName = target + ".XXXXXX";
    std::vector<char> temporary(temporaryName.begin(), temporaryName.end());
    temporary.push_back('\0');
    const int handle = mkstemp(temporary.data());
    if (handle < 0)
    {
        ReportFailedSave(path, errno);
        return false;
    }
    temporaryName = temporary.data();

    // mkstemp creates the file private to the owner; give it the permissions a new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(handle, 0666 & ~mask);

    FILE* file = fdopen(handle, "w");
    if (file == nullptr)
    {
        const int error = errno;
        close(handle);
        unlink(temporaryName.c_str());
        ReportFailedSave(path, error);
        return false;
    }
    errno = 0;
    bool written = document.SaveFile(file);
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    int error = errno;
    written = std::fclose(file) == 0 && written;
    if (error == 0)
        error = errno;
    if (written && std::rename(temporaryName.c_str(), target.c_str()) != 0)
    {
        written = false;
        error = errno;
    }
    if (!written)
    {
        unlink(temporaryName.c_str());
        ReportFailedSave(path, error != 0 ? error : EIO);
        return false;
    }
    SyncFolder(FolderOf(target));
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
