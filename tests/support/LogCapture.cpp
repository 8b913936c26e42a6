/*
 * Redirects the global log to a temporary file for one test and reads that file back to answer
 * questions about it. Construction fixes the clock and then opens the log; destruction closes it
 * and removes the clock. The queries reread the whole file on each call.
 */
#include "LogCapture.h"

#include "frame/Log.h"

namespace TestSupport
{

namespace
{

int Count(const std::string& text, const std::string& needle)
{
    int count = 0;
    // Moves on by one character, so overlapping matches count too.
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

} // namespace

const char* const LogCapture::Header =
    "<html><head><title>Log file</title></head><body><font face=\"Tahoma\" "
    "size=\"2pt\" color=\"#4F4F4F\">Current date is 14.12.2026, 07:31:02<br />";

LogCapture::LogCapture()
{
    // The clock must be set before opening, since the header carries the date.
    Engine::Log.SetClock(
        []
        {
            Engine::LocalTime time;
            time.year = 2026;
            time.month = 12;
            time.day = 14;
            time.hour = 7;
            time.minute = 31;
            time.second = 2;
            return time;
        });
    Engine::Log.Open(Path());
}

LogCapture::~LogCapture()
{
    // Closed here because the folder member deletes the file right after this body.
    Engine::Log.Close();
    Engine::Log.SetClock(nullptr);
}

std::string LogCapture::Text() const
{
    return folder.Read("Log.html");
}

std::string LogCapture::Body() const
{
    const std::string text = Text();
    const std::string header = Header;
    // An unexpected header is left in the result, so a comparison shows it.
    return text.compare(0, header.size(), header) == 0 ? text.substr(header.size()) : text;
}

int LogCapture::Assertions(const std::string& expression) const
{
    return Count(Text(), " with '<font color=\"#BF0000\">" + expression + "</font>'!");
}

int LogCapture::Errors(const std::string& text) const
{
    return Count(Text(), "</font> <font color=\"#000000\">" + text + "</font><br />");
}

} // namespace TestSupport
