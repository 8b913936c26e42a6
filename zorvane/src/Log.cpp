/*
 * Passes program text to the shared core's log, null as empty.
 */
#include "Log.h"

namespace Zorvane
{

void Log::Write(const char* text)
{
    Shared->Log.Write(text != nullptr ? text : "");
}

void Log::Error(const char* text)
{
    Shared->Log.Error(text != nullptr ? text : "");
}

} // namespace Zorvane
