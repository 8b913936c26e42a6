/*
 * Builds an HTML page by appending strings to one file handle. The public calls hand their text,
 * escaped where needed, to the byte functions, which add time stamps and font tags; LineBytes ends
 * the line and WriteBytes alone writes to the handle. A negative handle means closed. Under
 * Emscripten, LineBytes also turns each line back into plain text for the console.
 */
#include "Log.h"

#include "FileSystem.h"

#include <cstdio>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace Engine
{

LogClass Log;

namespace
{

LocalTime SystemLocalTime()
{
    const std::tm parts = LocalTimeOf(std::time(nullptr));
    LocalTime time;
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    time.year = parts.tm_year + 1900;
    time.month = parts.tm_mon + 1;
    time.day = parts.tm_mday;
    time.hour = parts.tm_hour;
    time.minute = parts.tm_min;
    time.second = parts.tm_sec;
    return time;
}

void StandardErrorMessageBox(const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

#ifdef __EMSCRIPTEN__
// A line of the file as text: its markup and the page's head (its title) left out, its escapes
// undone.
std::string PlainText(const std::string& bytes)
{
    std::string text;
    bool inTag = false;
    // Each matched entity moves i by its length less one, and the loop's own step takes the last
    // character. Output is not scanned again, so "&amp;lt;" comes out as "&lt;".
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        const char c = bytes[i];
        // Six past the start of "</head>" is its ">", which the loop then steps over. A head
        // without an end is handled as an ordinary tag.
        if (bytes.compare(i, 6, "<head>") == 0 && bytes.find("</head>", i) != std::string::npos)
            i = bytes.find("</head>", i) + 6;
        else if (inTag)
            inTag = c != '>';
        else if (c == '<')
            inTag = true;
        else if (bytes.compare(i, 4, "&lt;") == 0)
            text += '<', i += 3;
        else if (bytes.compare(i, 4, "&gt;") == 0)
            text += '>', i += 3;
        else if (bytes.compare(i, 5, "&amp;") == 0)
            text += '&', i += 4;
        else
            text += c;
    }
    return text;
}
#endif

} // namespace

LogClass::LogClass() : Clock(SystemLocalTime), MessageBox(StandardErrorMessageBox) {}

LogClass::~LogClass()
{
    Close();
}

bool LogClass::Open(const std::string& path)
{
    // Opening again first ends the earlier page with its tail and frees its handle.
    Close();
    Handle = CreateFileForWriting(path);
    if (Handle < 0)
    {
        MessageBox("Initializing", "Unable to create log file!");
        return false;
    }
    // The font and body tags stay open here; every later line is written inside them until Close.
    LineBytes("<html><head><title>Log file</title></head><body><font face=\"Tahoma\" size=\"2pt\" "
              "color=\"#4F4F4F\">Current date is " +
              DateText() + ", " + TimeText());
    return true;
}

void LogClass::Close()
{
    if (Handle < 0)
        return;
    // The tail must go out while Handle is still valid, since WriteBytes drops everything
    // afterwards.
    WriteBytes("</font></body></html>");
    CloseFile(Handle);
    // Makes a second Close, such as the destructor's after an explicit one, do nothing.
    Handle = -1;
}

std::string LogClass::Escaped(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the source characters, so an inserted "&" is not escaped again: "a<&" becomes
    // "a&lt;&amp;".
    for (const char c : text)
    {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

void LogClass::WriteBytes(const std::string& bytes)
{
    if (Handle < 0)
        return;
    // A short or failed write is ignored: the log never stops the program.
    WriteToFile(Handle, bytes);
}

void LogClass::LineBytes(const std::string& bytes, bool error)
{
    WriteBytes(bytes + "<br />");
#ifdef __EMSCRIPTEN__
    // A page's log file lies in the page's memory: each line also goes to the browser's console,
    // whether the file could be made or not, errors and failed assertions as the console's errors.
    const std::string text = PlainText(bytes);
    if (error)
        emscripten_console_error(text.c_str());
    else
        emscripten_console_log(text.c_str());
#else
    (void)error;
#endif
}

void LogClass::EmptyLine()
{
    WriteBytes("<br />");
}

void LogClass::InfoBytes(const std::string& bytes)
{
    LineBytes(TimeText() + " " + bytes);
}

void LogClass::ErrorBytes(const std::string& bytes)
{
    LineBytes("<font color=\"#BF0000\">" + TimeText() + "</font> <font color=\"#000000\">" + bytes +
                  "</font>",
              true);
}

void LogClass::Assertion(const char* file, int line, const char* expression)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", line);
    LineBytes("<font color=\"#0000BF\">" + TimeText() +
                  "</font> <font color=\"#000000\">Assertion failed in '" + file + "' at line " + number +
                  " with '<font color=\"#BF0000\">" + expression + "</font>'!</font>",
              true);
}

void LogClass::FailureBytes(const std::string& bytes, const char* file, int line)
{
    ErrorBytes(bytes);
    Assertion(file, line, "false");
}

void LogClass::SetClock(ClockFunction clock)
{
    // Clock is never left empty, because calling an empty std::function throws and the time stamps
    // call it without a test.
    Clock = clock ? std::move(clock) : ClockFunction(SystemLocalTime);
}

void LogClass::SetMessageBox(MessageBoxFunction messageBox)
{
    MessageBox = messageBox ? std::move(messageBox) : MessageBoxFunction(StandardErrorMessageBox);
}

std::string LogClass::DateText() const
{
    const LocalTime time = Clock();
    char text[32];
    // Day, month and year, padded with zeros: 5 March 2024 gives "05.03.2024".
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", time.day, time.month, time.year);
    return text;
}

std::string LogClass::TimeText() const
{
    const LocalTime time = Clock();
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

} // namespace Engine
