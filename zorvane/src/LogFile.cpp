#include "LogFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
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

// fopen with a UTF-8 name: Windows reads narrow names in the ANSI code page, so they go wide.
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
    return std::fopen(name.c_str(), mode);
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
