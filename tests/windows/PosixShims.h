#pragma once

// The few POSIX calls that the unit tests make, in terms of Windows' C library. Included ahead of
// every source of the Windows test programs; the programs themselves need none of it.
#include <cstdlib>
#include <ctime>
#include <direct.h>
#include <io.h>
#include <string>
#include <sys/utime.h>

inline int setenv(const char* name, const char* value, int overwrite)
{
    if (!overwrite && std::getenv(name) != nullptr)
        return 0;
    return _putenv_s(name, value);
}

// An empty value removes the variable from the environment.
inline int unsetenv(const char* name)
{
    return _putenv_s(name, "");
}

inline char* mkdtemp(char* pattern)
{
    if (_mktemp_s(pattern, std::char_traits<char>::length(pattern) + 1) != 0 || _mkdir(pattern) != 0)
        return nullptr;
    return pattern;
}

inline int mkdir(const char* path, int)
{
    return _mkdir(path);
}

// utimensat for the one use the tests make: the modification time set, the access time with it.
#define AT_FDCWD -100
#define UTIME_OMIT ((1L << 30) - 2L)
inline int utimensat(int, const char* path, const timespec times[2], int)
{
    __utimbuf64 stamp{times[1].tv_sec, times[1].tv_sec};
    return _utime64(path, &stamp);
}
