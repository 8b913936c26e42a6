#include "LogFile.h"

#include <chrono>

namespace Zorvane
{

static double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LogFile::~LogFile()
{
    Close();
}

bool LogFile::Open(const std::string& name)
{
    Close();
    File = std::fopen(name.c_str(), "w");
    Start = WallSeconds();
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
