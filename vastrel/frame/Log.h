#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Engine
{

// The local date and time a log line is stamped with.
struct LocalTime
{
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
};

// The diagnostic log: a small HTML page without a single line break. Every call writes its whole
// text with one unbuffered write, so everything logged before a crash is on disk. Writes while
// no file is open are dropped silently.
class LogClass
{
public:
    using ClockFunction = std::function<LocalTime()>;
    using MessageBoxFunction = std::function<void(const std::string& caption, const std::string& text)>;

    LogClass();
    ~LogClass();
    LogClass(const LogClass&) = delete;
    LogClass& operator=(const LogClass&) = delete;

    // Creates or truncates the file and writes the header. When it cannot be created, or its name
    // is taken by anything but a regular file (a pipe is never waited on), shows
    // "Unable to create log file!" through the message box and leaves the log closed.
    bool Open(const std::string& path);
    // Writes the tail and closes the file; does nothing when no file is open.
    void Close();
    bool IsOpen() const { return Handle >= 0; }

    // Text reaches the page in two forms. A string literal is the program's own text and is
    // written as it stands. Any other string (built at run time: names and paths read from files,
    // messages of the system, numbers) is outside text: its "&", "<" and ">" are written as
    // "&amp;", "&lt;" and "&gt;", so that nothing read from outside becomes markup in the page.
    // Text without those three characters is written byte for byte either way.
    void Write(const std::string& text) { WriteBytes(Escaped(text)); }
    template <std::size_t N> void Write(const char (&text)[N]) { WriteBytes(text); }
    void Line(const std::string& text) { LineBytes(Escaped(text)); }
    template <std::size_t N> void Line(const char (&text)[N]) { LineBytes(text); }
    void EmptyLine();
    void Info(const std::string& text) { InfoBytes(Escaped(text)); }
    template <std::size_t N> void Info(const char (&text)[N]) { InfoBytes(text); }
    void Error(const std::string& text) { ErrorBytes(Escaped(text)); }
    template <std::size_t N> void Error(const char (&text)[N]) { ErrorBytes(text); }
    // The file and the expression are the program's source text (see Assert), written as they stand.
    void Assertion(const char* file, int line, const char* expression);
    // The report of a fault the program survives: the error line, then the failed check "false"
    // at the file and line given (see LogFailure).
    void Failure(const std::string& text, const char* file, int line)
    {
        FailureBytes(Escaped(text), file, line);
    }
    template <std::size_t N> void Failure(const char (&text)[N], const char* file, int line)
    {
        FailureBytes(text, file, line);
    }

    // The text with "&", "<" and ">" written as HTML entities.
    static std::string Escaped(const std::string& text);

    // The clock that stamps lines; the local time of day by default. Tests set a fixed one.
    void SetClock(ClockFunction clock);
    // What shows a start-up message; standard error by default, the platform's box at start-up.
    void SetMessageBox(MessageBoxFunction messageBox);

private:
    void WriteBytes(const std::string& bytes);
    // A line of the file; an error line is also one in the browser's console.
    void LineBytes(const std::string& bytes, bool error = false);
    void InfoBytes(const std::string& bytes);
    void ErrorBytes(const std::string& bytes);
    void FailureBytes(const std::string& bytes, const char* file, int line);
    std::string DateText() const;
    std::string TimeText() const;

    int Handle = -1;
    ClockFunction Clock;
    MessageBoxFunction MessageBox;
};

// The program's one log; it exists before start-up and writes its tail at normal process exit.
extern LogClass Log;

} // namespace Engine

// A check that never stops the program: when the condition fails, its source text, file and line
// are reported to the log and execution goes on.
#define Assert(expression)                                                                                   \
    ((expression) ? static_cast<void>(0) : ::Engine::Log.Assertion(__FILE__, __LINE__, #expression))

// An error line followed by the failed check "false" at the caller's file and line.
#define LogFailure(text) ::Engine::Log.Failure((text), __FILE__, __LINE__)
