/*
 * Gives the file calls that differ between Windows and POSIX systems one set of signatures, with
 * the implementation chosen at compile time. A file can be replaced whole in this order:
 * FollowLinks finds the real target, CreateTemporaryBeside opens a new file next to it, the caller
 * writes the content, and ReplaceWithTemporary flushes, closes and renames it over the target. The
 * last step closes the stream whatever the outcome. CreateFileForWriting, by contrast, empties the
 * target at once and hands out a plain handle for WriteToFile and CloseFile.
 */
#include "FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#ifdef _WIN32
// windows.h gives these two its own way (the build defines them for the OpenGL header).
#undef APIENTRY
#undef WINGDIAPI
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#endif

namespace Engine
{

#ifdef _WIN32

std::tm LocalTimeOf(std::time_t time)
{
    std::tm parts{};
    localtime_s(&parts, &time);
    return parts;
}

int CreateFileForWriting(const std::string& path)
{
    // Binary: the C library would otherwise turn every line feed into CR LF.
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
}

void WriteToFile(int handle, const std::string& bytes)
{
    _write(handle, bytes.data(), static_cast<unsigned>(bytes.size()));
}

void CloseFile(int handle)
{
    _close(handle);
}

// True for a folder as well, since having attributes is enough.
bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A missing file and an empty one both give 0; the 64-bit call keeps sizes above 2 GB right.
long long FileSize(const std::string& path)
{
    struct _stat64 status;
    return _stat64(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : 0;
}

// Two equal results mean that the file looks unchanged; an empty string means that its attributes
// could not be read.
std::string FileIdentity(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return std::string();
    // Windows keeps no file number in these attributes; the write time has 100 ns steps.
    return std::to_string(data.nFileSizeHigh) + ":" + std::to_string(data.nFileSizeLow) + ":" +
           std::to_string(data.ftLastWriteTime.dwHighDateTime) + "." +
           std::to_string(data.ftLastWriteTime.dwLowDateTime);
}

bool FollowLinks(std::string&)
{
    return true;
}

std::FILE* CreateTemporaryBeside(const std::string& path, std::string& temporaryName)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt)
    {
        // The process id keeps two running programs apart, and the attempt number moves the suffix
        // on after a collision.
        temporaryName = path + "." + std::to_string(GetCurrentProcessId()) + "-" +
                        std::to_string(GetTickCount() + attempt);
        const int handle =
            _open(temporaryName.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
        if (handle < 0)
        {
            // Only a name already taken is worth another try; a missing folder, say, would fail
            // the same way each time.
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        std::FILE* file = _fdopen(handle, "wb");
        if (file == nullptr)
        {
            // The clean-up calls may overwrite errno, so the reason is saved for the caller, who
            // gets a null stream.
            const int error = errno;
            _close(handle);
            std::remove(temporaryName.c_str());
            errno = error;
        }
        return file;
    }
    return nullptr;
}

bool ReplaceWithTemporary(std::FILE* file, bool contentWritten, const std::string& temporaryName,
                          const std::string& path, int& error)
{
    bool written = std::fflush(file) == 0 && contentWritten;
    // The bytes must reach the disk before the rename, or a power cut could leave the final name
    // on incomplete content. The call stands left of && so that it runs even after an earlier
    // failure, as fclose must to release the stream.
    written = _commit(_fileno(file)) == 0 && written;
    error = errno;
    written = std::fclose(file) == 0 && written;
    if (error == 0)
        error = errno;
    // The C library's rename refuses an existing target; the write-through move waits until the
    // new name is on disk.
    if (written &&
        !MoveFileExA(temporaryName.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        written = false;
        const DWORD reason = GetLastError();
        // Windows reasons are turned into errno values, so callers can read the error alike on
        // both platforms.
        error = reason == ERROR_ACCESS_DENIED                                      ? EACCES
                : reason == ERROR_PATH_NOT_FOUND || reason == ERROR_FILE_NOT_FOUND ? ENOENT
                                                                                   : EIO;
    }
    if (!written)
    {
        std::remove(temporaryName.c_str());
        return false;
    }
    return true;
}

void LowerThreadPriority()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
}

bool MakeFolders(const std::string& path, int& error)
{
    // Windows folders have no mode to set, so making them and their parents is one step.
    namespace fs = std::filesystem;
    const fs::path folder = fs::u8path(path);
    std::error_code code;
    fs::create_directories(folder, code);
    // The folder itself is checked rather than the returned code, so one that already existed
    // counts as success.
    if (fs::is_directory(folder, code))
        return true;
    error = fs::exists(folder, code) ? ENOTDIR : EACCES;
    return false;
}

#else

namespace
{

// The folder part of a path: "a.xml" gives ".", "/a.xml" gives "/" and "x/y.xml" gives "x".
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

} // namespace

std::tm LocalTimeOf(std::time_t time)
{
    std::tm parts{};
    // The _r form fills the caller's struct instead of a static one shared between threads.
    localtime_r(&time, &parts);
    return parts;
}

int CreateFileForWriting(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

void WriteToFile(int handle, const std::string& bytes)
{
    const ssize_t written = ::write(handle, bytes.data(), bytes.size());
    static_cast<void>(written);
}

void CloseFile(int handle)
{
    ::close(handle);
}

bool FileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

long long FileSize(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : 0;
}

std::string FileIdentity(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return std::string();
    // The inode number tells a replaced file from the old one even when size and time agree.
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" +
           std::to_string(status.st_size) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

// Replaces path with the file its chain of symbolic links ends at, so that a later rename replaces
// that file and not the link.
bool FollowLinks(std::string& path)
{
    for (int links = 0; links < 40; ++links)
    {
        struct stat info;
        // A path that does not exist ends the chain too, which lets a new file be created there.
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        // Some file systems report a link size of 0, hence the 4095 fallback; the extra byte shows
        // when the target was cut short.
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4095) + 1);
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return true; // changed under us: the path as it is
        const std::string next(target.data(), static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: "/a/p.xml" pointing to "b/q.xml"
        // becomes "/a/b/q.xml".
        path = !next.empty() && next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    // After 40 links the chain is taken for a loop.
    errno = ELOOP;
    return false;
}

std::FILE* CreateTemporaryBeside(const std::string& path, std::string& temporaryName)
{
    std::vector<char> temporary(path.begin(), path.end());
    // mkstemp overwrites the six X in place, so it needs a writable, null-terminated copy of the
    // path.
    for (const char c : std::string(".XXXXXX"))
        temporary.push_back(c);
    temporary.push_back('\0');
    const int handle = mkstemp(temporary.data());
    if (handle < 0)
        return nullptr;
    temporaryName = temporary.data();

    // mkstemp creates the file private to the owner; give it the permissions a new file gets.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so the old one goes back at once; a mask of 022
    // gives the file mode 0644.
    umask(mask);
    fchmod(handle, 0666 & ~mask);

    std::FILE* file = fdopen(handle, "w");
    if (file == nullptr)
    {
        const int error = errno;
        close(handle);
        unlink(temporaryName.c_str());
        errno = error;
    }
    return file;
}

bool ReplaceWithTemporary(std::FILE* file, bool contentWritten, const std::string& temporaryName,
                          const std::string& path, int& error)
{
    bool written = std::fflush(file) == 0 && contentWritten;
    // The content is synced before the rename, so the final name never points at data still
    // waiting to be written.
    written = fsync(fileno(file)) == 0 && written;
    error = errno;
    written = std::fclose(file) == 0 && written;
    if (error == 0)
        error = errno;
    if (written && std::rename(temporaryName.c_str(), path.c_str()) != 0)
    {
        written = false;
        error = errno;
    }
    if (!written)
    {
        // A failed save removes the temporary file and leaves the target as it was.
        unlink(temporaryName.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool MakeFolders(const std::string& path, int& error)
{
    for (std::size_t end = 0; end != std::string::npos;)
    {
        // Searching from end + 1 steps over the leading slash of an absolute path; "a/b/c" makes
        // "a", "a/b" and "a/b/c" in turn.
        end = path.find('/', end + 1);
        const std::string part = path.substr(0, end);
        // Made with its mode in one call; one that another program made meanwhile is as good.
        if (mkdir(part.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        error = errno;
        return false;
    }
    struct stat status;
    // EEXIST is also reported for a plain file of that name, so the final path must prove to be a
    // folder.
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    {
        error = ENOTDIR;
        return false;
    }
    return true;
}

void LowerThreadPriority()
{
    // Linux keeps the nice value per thread, so passing the thread id slows only the caller; 19 is
    // the lowest priority.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

#endif

} // namespace Engine
