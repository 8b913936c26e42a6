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
    // The text after the stamp of a log's first line: how a file is known for one of ours.
    static constexpr const char* FirstLine = "engine start";

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates the file, or replaces a log that this engine wrote (an empty file counts as one).
    // A file of that name with other content is the user's and stays as it is. False, with the
    // reason, when the log cannot be written; the log then writes nowhere. The name is UTF-8.
    bool Open(const std::string& name, std::string& reason);
    void Write(const std::string& text);
    void Error(const std::string& text);
    void Close();

private:
    FILE* File = nullptr;
    double Start = 0;
};

} // namespace Zorvane
