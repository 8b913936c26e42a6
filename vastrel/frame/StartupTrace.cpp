/*
 * Appends timing lines to a trace file that is opened once, on the first mark, and shared by all
 * threads. A null file handle turns tracing off, so Mark returns before it reads a clock.
 */
#include "StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace Engine
{

namespace
{

struct TraceFile
{
    TraceFile()
    {
        const char* path = std::getenv("VASTREL_STARTUP_TRACE");
        // An unset or empty variable, or a file that does not open, leaves File null.
        if (path != nullptr && *path != '\0')
            File = std::fopen(path, "a");
    }
    ~TraceFile()
    {
        if (File != nullptr)
            std::fclose(File);
    }
    std::FILE* File = nullptr;
    std::mutex Lock;
};

TraceFile& Trace()
{
    static TraceFile trace;
    return trace;
}

} // namespace

void StartupTrace::Mark(const char* phase, bool worker)
{
    TraceFile& trace = Trace();
    if (trace.File == nullptr)
        return;
    // Both clocks are read before the lock is taken, so waiting for another thread is not
    // measured.
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    long long processor = 0;
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec spent{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent) == 0)
        processor = spent.tv_sec * 1000000000LL + spent.tv_nsec;
#endif
    std::lock_guard<std::mutex> hold(trace.Lock);
    std::fprintf(trace.File, "%lld %lld %s %s\n", now, processor, worker ? "worker" : "main", phase);
    // Flushed while still locked, so the line leaves the program's buffer before Mark returns.
    std::fflush(trace.File);
}

} // namespace Engine
