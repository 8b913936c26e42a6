#include "FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include "WindowsApi.h"
#include <io.h>
// windows.h names a call of its own ReplaceFile (ReplaceFileA): ours keeps its name.
#undef ReplaceFile
#else
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#endif

namespace Common
{

#ifdef _WIN32

namespace
{

std::wstring Wide(const std::string& text)
{
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

// How long a replace waits for a target that another program holds open: scanners and indexers
// open a file that has just changed for some milliseconds.
const int ReplaceAttempts = 20;
const DWORD ReplacePause = 50; // milliseconds

bool IsReadOnlyFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The new (closed) file takes the marks of the file it is to replace that say how the player keeps
// it: hidden, system, not indexed.
void KeepAttributes(const std::string& path, const std::string& temporaryName)
{
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD old = GetFileAttributesW(Wide(path).c_str());
    const DWORD now = GetFileAttributesW(Wide(temporaryName).c_str());
    if (old != INVALID_FILE_ATTRIBUTES && now != INVALID_FILE_ATTRIBUTES && (old & kept) != 0)
        SetFileAttributesW(Wide(temporaryName).c_str(), (now & ~FILE_ATTRIBUTE_NORMAL) | (old & kept));
}

} // namespace

std::FILE* OpenFile(const std::string& path, const char* mode)
{
    return _wfopen(Wide(path).c_str(), Wide(mode).c_str());
}

std::tm LocalTimeOf(std::time_t time)
{
    std::tm parts{};
    localtime_s(&parts, &time);
    return parts;
}

int CreateFileForWriting(const std::string& path)
{
    // Binary: the C library would otherwise turn every line feed into CR LF.
    return _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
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

bool FileExists(const std::string& path)
{
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

long long FileSize(const std::string& path)
{
    struct _stat64 status;
    return _wstat64(Wide(path).c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : 0;
}

std::string FileIdentity(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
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
        temporaryName = path + "." + std::to_string(GetCurrentProcessId()) + "-" +
                        std::to_string(GetTickCount() + attempt);
        const int handle =
            _wopen(Wide(temporaryName).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
        if (handle < 0)
        {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        std::FILE* file = _fdopen(handle, "wb");
        if (file == nullptr)
        {
            const int error = errno;
            _close(handle);
            _wremove(Wide(temporaryName).c_str());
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
    written = _commit(_fileno(file)) == 0 && written;
    error = errno;
    written = std::fclose(file) == 0 && written;
    if (error == 0)
        error = errno;
    // A file marked read-only is the player's to unmark: it is never replaced (Windows refuses the
    // move for good, which no wait changes), and no other mark of it is lost.
    if (written && IsReadOnlyFile(path))
    {
        written = false;
        error = EACCES;
    }
    if (written)
        KeepAttributes(path, temporaryName);
    // The C library's rename refuses an existing target; the write-through move waits until the
    // new name is on disk. A target held open by another program refuses the move for as long.
    DWORD reason = ERROR_SUCCESS;
    for (int attempt = 0; written && attempt < ReplaceAttempts; ++attempt)
    {
        if (attempt > 0)
            Sleep(ReplacePause);
        if (MoveFileExW(Wide(temporaryName).c_str(), Wide(path).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        {
            reason = ERROR_SUCCESS;
            break;
        }
        reason = GetLastError();
        if (reason != ERROR_SHARING_VIOLATION && reason != ERROR_LOCK_VIOLATION &&
            reason != ERROR_ACCESS_DENIED)
            break;
    }
    if (written && reason != ERROR_SUCCESS)
    {
        written = false;
        error = reason == ERROR_ACCESS_DENIED                                      ? EACCES
                : reason == ERROR_PATH_NOT_FOUND || reason == ERROR_FILE_NOT_FOUND ? ENOENT
                                                                                   : EIO;
    }
    if (!written)
    {
        _wremove(Wide(temporaryName).c_str());
        return false;
    }
    return true;
}

std::FILE* OpenDataFile(const std::string& path, long long limit, FileReadResult& result, int& error)
{
    error = 0;
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        result = FileReadResult::Folder;
        return nullptr;
    }
    const int handle = _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (handle < 0)
    {
        error = errno;
        result = error == ENOENT ? FileReadResult::Missing : FileReadResult::Failed;
        return nullptr;
    }
    struct _stat64 status;
    if (_fstat64(handle, &status) != 0)
    {
        error = errno;
        _close(handle);
        result = FileReadResult::Failed;
        return nullptr;
    }
    // Device names (CON, NUL, COM1) open as character devices.
    if ((status.st_mode & _S_IFMT) != _S_IFREG || status.st_size > limit)
    {
        _close(handle);
        result = (status.st_mode & _S_IFMT) != _S_IFREG ? FileReadResult::NotAFile : FileReadResult::TooLarge;
        return nullptr;
    }
    std::FILE* file = _fdopen(handle, "rb");
    if (file == nullptr)
    {
        error = errno;
        _close(handle);
        result = FileReadResult::Failed;
        return nullptr;
    }
    result = FileReadResult::Read;
    return file;
}

// Windows keeps no permissions of the kind; its marks go with the move (KeepAttributes).
static void KeepPermissions(std::FILE*, const std::string&, const std::string&) {}

std::string DescribeSaveFailure(const std::string& path, int error)
{
    if (error == EACCES && IsReadOnlyFile(path))
        return "the file is read-only";
    return std::strerror(error);
}

bool MoveAside(const std::string& path, const std::string& suffix, std::string& movedTo)
{
    for (int attempt = 1; attempt <= 100; ++attempt)
    {
        movedTo = path + suffix + (attempt == 1 ? std::string() : "." + std::to_string(attempt));
        // Without MOVEFILE_REPLACE_EXISTING an existing name is refused.
        if (MoveFileExW(Wide(path).c_str(), Wide(movedTo).c_str(), 0))
            return true;
        const DWORD reason = GetLastError();
        if (reason != ERROR_ALREADY_EXISTS && reason != ERROR_FILE_EXISTS)
        {
            errno = reason == ERROR_ACCESS_DENIED || reason == ERROR_SHARING_VIOLATION ? EACCES : EIO;
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

bool CanCreateFilesIn(const std::string& folder)
{
    std::string name;
    std::FILE* file = CreateTemporaryBeside(folder + "\\.write-test", name);
    if (file == nullptr)
        return false;
    std::fclose(file);
    _wremove(Wide(name).c_str());
    return true;
}

bool MakePrivateFolder(const std::string& folder, int& error)
{
    error = 0;
    if (CreateDirectoryW(Wide(folder).c_str(), nullptr))
        return true;
    const DWORD reason = GetLastError();
    const DWORD attributes = GetFileAttributesW(Wide(folder).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return true;
    error = reason == ERROR_ALREADY_EXISTS   ? EEXIST
            : reason == ERROR_ACCESS_DENIED  ? EACCES
            : reason == ERROR_PATH_NOT_FOUND ? ENOENT
                                             : EIO;
    return false;
}

void LowerThreadPriority()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
}

#else

namespace
{

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// In the browser the page writes the saved folders back to its storage after every rename into
// them: emscripten's fsync would write the whole folder a second time, and would pause the program
// (through Asyncify) in the middle of whatever saved. There both syncs are left out.
#ifdef __EMSCRIPTEN__
const bool SyncsFiles = false;
#else
const bool SyncsFiles = true;
#endif

// Makes the open file's content durable.
bool SyncFile(int handle)
{
    return !SyncsFiles || fsync(handle) == 0;
}

// Makes a rename inside the folder durable; a folder that cannot be opened or synced (some file
// systems refuse) does not undo the save, which is already complete.
void SyncFolder(const std::string& folder)
{
    if (!SyncsFiles)
        return;
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (handle < 0)
        return;
    fsync(handle);
    close(handle);
}

} // namespace

std::FILE* OpenFile(const std::string& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

std::tm LocalTimeOf(std::time_t time)
{
    std::tm parts{};
    localtime_r(&time, &parts);
    return parts;
}

int CreateFileForWriting(const std::string& path)
{
    // Only a regular file is written: a pipe of that name would stop the program until something
    // reads it (forever, where nothing does), a device would take whatever comes. Refused before
    // it is opened, and once more on what was opened (without waiting) in case the name changed
    // hands meanwhile; truncated only then.
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    {
        errno = S_ISDIR(status.st_mode) ? EISDIR : ENXIO;
        return -1;
    }
    const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (handle < 0)
        return -1;
    const bool regular = fstat(handle, &status) == 0 && S_ISREG(status.st_mode);
    const int flags = regular ? fcntl(handle, F_GETFL) : -1;
    if (!regular || flags < 0 || fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        ftruncate(handle, 0) != 0)
    {
        const int error = regular ? errno : ENXIO;
        ::close(handle);
        errno = error;
        return -1;
    }
    return handle;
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
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" +
           std::to_string(status.st_size) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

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

std::FILE* CreateTemporaryBeside(const std::string& path, std::string& temporaryName)
{
    std::vector<char> temporary(path.begin(), path.end());
    for (const char c : std::string(".XXXXXX"))
        temporary.push_back(c);
    temporary.push_back('\0');
    const int handle = mkstemp(temporary.data());
    if (handle < 0)
        return nullptr;
    temporaryName = temporary.data();

    // mkstemp creates the file private to the owner; give it the permissions a new file gets.
    const mode_t mask = umask(0);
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
    written = SyncFile(fileno(file)) && written;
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
        unlink(temporaryName.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

std::FILE* OpenDataFile(const std::string& path, long long limit, FileReadResult& result, int& error)
{
    error = 0;
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle < 0)
    {
        error = errno;
        result = error == ENOENT || error == ENOTDIR ? FileReadResult::Missing : FileReadResult::Failed;
        return nullptr;
    }
    struct stat status;
    if (fstat(handle, &status) != 0)
    {
        error = errno;
        close(handle);
        result = FileReadResult::Failed;
        return nullptr;
    }
    if (!S_ISREG(status.st_mode) || status.st_size > limit)
    {
        close(handle);
        result = S_ISDIR(status.st_mode)    ? FileReadResult::Folder
                 : !S_ISREG(status.st_mode) ? FileReadResult::NotAFile
                                            : FileReadResult::TooLarge;
        return nullptr;
    }
    std::FILE* file = fdopen(handle, "rb");
    if (file == nullptr)
    {
        error = errno;
        close(handle);
        result = FileReadResult::Failed;
        return nullptr;
    }
    result = FileReadResult::Read;
    return file;
}

namespace
{

// The new file takes the permissions of the file it is to replace, where there is one.
void KeepPermissions(std::FILE* file, const std::string&, const std::string& target)
{
    struct stat status;
    if (stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        fchmod(fileno(file), status.st_mode & 07777);
}

} // namespace

std::string DescribeSaveFailure(const std::string&, int error)
{
    return std::strerror(error);
}

bool MoveAside(const std::string& path, const std::string& suffix, std::string& movedTo)
{
    for (int attempt = 1; attempt <= 100; ++attempt)
    {
        movedTo = path + suffix + (attempt == 1 ? std::string() : "." + std::to_string(attempt));
#ifndef __EMSCRIPTEN__
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, movedTo.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
#endif
        // A file system that cannot refuse an existing name in the rename itself (the browser's
        // C library has no renameat2 at all; the page's files are the page's alone).
        struct stat status;
        if (lstat(movedTo.c_str(), &status) == 0)
            continue;
        return std::rename(path.c_str(), movedTo.c_str()) == 0;
    }
    errno = EEXIST;
    return false;
}

bool CanCreateFilesIn(const std::string& folder)
{
    std::string name;
    std::FILE* file = CreateTemporaryBeside(folder + "/.write-test", name);
    if (file == nullptr)
        return false;
    std::fclose(file);
    unlink(name.c_str());
    return true;
}

bool MakePrivateFolder(const std::string& folder, int& error)
{
    error = 0;
    if (::mkdir(folder.c_str(), 0700) == 0)
        return true;
    error = errno;
    struct stat status;
    if (error == EEXIST && stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    {
        error = 0;
        return true;
    }
    return false;
}

void LowerThreadPriority()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

#endif

bool MakeFolders(const std::string& path, int& error)
{
    for (std::size_t end = 0; end != std::string::npos;)
    {
        end = path.find_first_of("/\\", end + 1);
        const std::string part = path.substr(0, end);
        if (part.empty() || part.back() == '/' || part.back() == '\\' || MakePrivateFolder(part, error))
            continue;
        if (error == EEXIST)
            error = ENOTDIR; // a file stands where a folder must go
        return false;
    }
    return true;
}

FileReadResult ReadDataFile(const std::string& path, long long limit, std::string& bytes, int& error)
{
    bytes.clear();
    FileReadResult result;
    std::FILE* file = OpenDataFile(path, limit, result, error);
    if (file == nullptr)
        return result;
    char buffer[65536];
    std::size_t read;
    errno = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    {
        if (static_cast<long long>(bytes.size() + read) > limit)
        {
            std::fclose(file);
            bytes.clear();
            return FileReadResult::TooLarge;
        }
        bytes.append(buffer, read);
    }
    const bool failed = std::ferror(file) != 0;
    error = failed ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(file);
    if (!failed)
        return FileReadResult::Read;
    bytes.clear();
    return FileReadResult::Failed;
}

std::string DescribeDataFileFailure(const std::string& path, FileReadResult result, int error,
                                    long long limit)
{
    switch (result)
    {
    case FileReadResult::Folder:
        return "'" + path + "' is a folder, not a file!";
    case FileReadResult::NotAFile:
        return "'" + path + "' is not a regular file!";
    case FileReadResult::TooLarge:
        return "File '" + path + "' is larger than " + std::to_string(limit) + " bytes!";
    case FileReadResult::Failed:
        return "Unable to read file '" + path + "': " + std::strerror(error) + "!";
    case FileReadResult::Read:
    case FileReadResult::Missing:
        break;
    }
    return std::string();
}

bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write, int& error)
{
    error = 0;
    // Through a symbolic link the link stays and its target is replaced, in the target's folder,
    // so that the rename is atomic there.
    std::string target = path;
    if (!FollowLinks(target))
    {
        error = errno;
        return false;
    }
    std::string temporaryName;
    std::FILE* file = CreateTemporaryBeside(target, temporaryName);
    if (file == nullptr)
    {
        error = errno != 0 ? errno : EIO;
        return false;
    }
    KeepPermissions(file, temporaryName, target);
    errno = 0;
    const bool written = write(file);
    if (!ReplaceWithTemporary(file, written, temporaryName, target, error))
    {
        if (error == 0)
            error = EIO;
        return false;
    }
    return true;
}

} // namespace Common
