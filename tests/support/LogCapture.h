#pragma once

#include "TempFolder.h"

#include <string>

namespace TestSupport
{

// Points the program's log at a fresh file in a temporary folder, stamped by a fixed clock
// (14.12.2026, 07:31:02), for the lifetime of the object.
class LogCapture
{
public:
    static const char* const Header; // the header and date line under the fixed clock

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything written so far.
    std::string Text() const;
    // What was written after the header and date line.
    std::string Body() const;
    // Number of assertion reports carrying exactly this expression.
    int Assertions(const std::string& expression) const;
    // Number of error lines carrying exactly this text.
    int Errors(const std::string& text) const;
    std::string Path() const { return folder.File("Log.html"); }

private:
    TempFolder folder;
};

} // namespace TestSupport
