#pragma once

namespace Engine
{

// Where the start-up's time goes, for the benchmarks. With the environment variable
// VASTREL_STARTUP_TRACE naming a file, each Mark appends a line "NANOSECONDS CPU THREAD PHASE" to
// it at once (the wall clock since the epoch, comparable with `date +%s%N` taken before the
// program started; the calling thread's processor time in nanoseconds, 0 where the system does
// not tell; THREAD is "main" or "worker"), so a run stopped at its first frame leaves every mark
// taken. Without the variable a mark costs a test of a flag. Safe on any thread.
class StartupTrace
{
public:
    // PHASE names what has just ended; it is written as given (no line breaks in it).
    static void Mark(const char* phase, bool worker = false);
};

} // namespace Engine
