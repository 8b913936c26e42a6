#pragma once

#include <cstdio>
#include <string>

namespace Zorvane
{

// The engine's plain text log: one line per entry, each stamped with the seconds since the log
// was opened. Lines are flushed at once so that a crash keeps them.
class LogFile
{
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates (replaces) the file; false when it cannot be written, in which case the log
    // writes nowhere.
    bool Open(const std::string& name);
    void Write(const std::string& text);
    void Error(const std::string& text);
    void Close();

private:
    FILE* File = nullptr;
    double Start = 0;
};

} // namespace Zorvane
