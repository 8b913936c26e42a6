#include "LogFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Zorvane
{

namespace
{

double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// fopen with a UTF-8 name, "rb" or "w": Windows reads narrow names in the ANSI code page, so they
// go wide. Elsewhere the file is opened without waiting and kept only when it is a regular file
// (errno ENXIO otherwise; a folder is left to the system's own refusal): a pipe of the log's name
// would hold the game until something wrote or read at its other end. Truncated only then.
FILE* OpenFile(const std::string& name, const char* mode)
{
#ifdef _WIN32
    const int length = MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, nullptr, 0);
    if (length <= 0)
    {
        errno = EINVAL;
        return nullptr;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, &wide[0], length);
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(wide.c_str(), wideMode.c_str());
#else
    const bool write = mode[0] == 'w';
    const int handle =
        open(name.c_str(), (write ? O_WRONLY | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (handle < 0)
        return nullptr;
    struct stat status;
    const bool regular = fstat(handle, &status) == 0 && S_ISREG(status.st_mode);
    const int flags = regular ? fcntl(handle, F_GETFL) : -1;
    FILE* file = nullptr;
    if (regular && flags >= 0 && fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) == 0 &&
        (!write || ftruncate(handle, 0) == 0))
        file = fdopen(handle, mode);
    if (file == nullptr)
    {
        const int error = regular ? errno : ENXIO;
        close(handle);
        errno = error;
    }
    return file;
#endif
}

// A name taken by a pipe, a device or a socket, which is never opened (a folder is refused by the
// opening itself, with its reason).
bool IsSpecialFile(const std::string& name)
{
#ifdef _WIN32
    static_cast<void>(name);
    return false;
#else
    struct stat status;
    return stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
#endif
}

// True when the file holds nothing, or begins as every log of this engine does: "[", the
// seconds in nine places, "] " and the first line. What cannot be read at all (a folder, which
// some systems open for reading) is left to the open for writing to refuse, with its reason.
bool IsOwnLog(FILE* file)
{
    char head[64] = {};
    const std::size_t read = std::fread(head, 1, sizeof head - 1, file);
    if (read == 0)
        return true;
    const std::string text(head, read);
    return text.size() > 12 && text[0] == '[' && text.compare(10, 2, "] ") == 0 &&
           text.compare(12, std::strlen(LogFile::FirstLine), LogFile::FirstLine) == 0;
}

} // namespace

LogFile::~LogFile()
{
    Close();
}

bool LogFile::Open(const std::string& name, std::string& reason)
{
    Close();
    if (IsSpecialFile(name))
    {
        reason = "it is not a regular file";
        return false;
    }
    // An existing file is looked at before anything is written: only a log of ours is replaced.
    if (FILE* existing = OpenFile(name, "rb"))
    {
        const bool own = IsOwnLog(existing);
        std::fclose(existing);
        if (!own)
        {
            reason = "it holds something else, which is left as it is";
            return false;
        }
    }
    File = OpenFile(name, "w");
    Start = WallSeconds();
    if (File == nullptr)
        reason = std::strerror(errno);
    return File != nullptr;
}

void LogFile::Write(const std::string& text)
{
    if (File == nullptr)
        return;
    std::fprintf(File, "[%9.3f] %s\n", WallSeconds() - Start, text.c_str());
    std::fflush(File);
}

void LogFile::Error(const std::string& text)
{
    Write("ERROR: " + text);
}

void LogFile::Close()
{
    if (File != nullptr)
        std::fclose(File);
    File = nullptr;
}

} // namespace Zorvane
