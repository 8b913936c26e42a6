#pragma once

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

// The calls on files, clocks and threads whose form differs between POSIX systems and Windows,
// kept here so that the log, the loaders and the player file stay the same on both. Files are
// always binary: what is written is what lands on disk, byte for byte, on either system.
namespace Common
{

// Paths are UTF-8 throughout the program, whatever the system calls them: these calls take them
// so on Windows too, whose narrow calls would read them in the ANSI code page.

// fopen of a UTF-8 path.
std::FILE* OpenFile(const std::string& path, const char* mode);

// The broken-down local time of `time`.
std::tm LocalTimeOf(std::time_t time);

// Creates or truncates a file for unbuffered writing; the handle is not inherited by programs
// started later. -1 when the file cannot be created, or when the name is taken by anything but a
// regular file (a pipe, a device, a folder), which is never waited on nor written.
int CreateFileForWriting(const std::string& path);
// Writes all bytes it can; a short or failed write is ignored by the callers.
void WriteToFile(int handle, const std::string& bytes);
void CloseFile(int handle);

bool FileExists(const std::string& path);
// The file's size in bytes; 0 when there is no such file.
long long FileSize(const std::string& path);
// What identifies the file's content on disk (device, file number, size, modification time as
// precise as the system keeps it); empty when there is no such file.
std::string FileIdentity(const std::string& path);

// The file that a write through `path` reaches: symbolic links followed, relative ones from the
// folder of the link, to a target that may not exist yet. False (errno ELOOP) past 40 links.
// Windows: the path as it is.
bool FollowLinks(std::string& path);

// A new file beside `path`, with a name no other file has, opened for writing with the
// permissions a new file gets; its name goes to `temporaryName`. Null, with errno set, when it
// cannot be made.
std::FILE* CreateTemporaryBeside(const std::string& path, std::string& temporaryName);
// Flushes, syncs and closes `file`, then puts it in the place of `path` in one step and makes the
// change durable. On Windows a target that another program holds for a moment (a virus scanner, an
// indexer) is waited for, briefly; one marked read-only is not (EACCES at once). When `contentWritten` is
// false or any step fails, the temporary file is removed, `path` is left as it was, `error` holds the errno
// of the first step that failed (0 when none said) and the result is false. The caller clears errno before
// writing the content.
bool ReplaceWithTemporary(std::FILE* file, bool contentWritten, const std::string& temporaryName,
                          const std::string& path, int& error);

// Makes the folder and its missing parents, each new one its owner's alone (mode 0700 where
// modes exist). A folder that exists already, or that another program makes meanwhile, counts as
// made. False, with `error` set (ENOTDIR where a file stands in the way), when it cannot be made.
bool MakeFolders(const std::string& path, int& error);
// How opening or reading a data file went.
enum class FileReadResult
{
    Read,
    Missing,  // no such file (or a path through something that is not a folder)
    Folder,   // the path names a folder
    NotAFile, // a pipe, a device or a socket: never waited on, never read
    TooLarge, // larger than the limit the caller set
    Failed,   // the system refused to open or read it; the error says why
};

// Opens a data file for reading in binary: a regular file of at most `limit` bytes only, so that a
// pipe named like a data file cannot stop the program and a link to a device cannot feed it
// without end. Null otherwise, with the result and, for Failed, the errno in `error`.
std::FILE* OpenDataFile(const std::string& path, long long limit, FileReadResult& result, int& error);
// Reads a whole data file (as OpenDataFile takes it) into `bytes`. A read error part-way is
// Failed, never a short file; a file that grows past the limit while read is TooLarge.
FileReadResult ReadDataFile(const std::string& path, long long limit, std::string& bytes, int& error);
// The log line for a failed OpenDataFile or ReadDataFile; empty for Read and Missing, which the
// callers report in their own words.
std::string DescribeDataFileFailure(const std::string& path, FileReadResult result, int error,
                                    long long limit);

// Replaces the file that `path` names, as the save of a player's file does: `write` fills a new
// file beside the file a write through `path` reaches (symbolic links followed, the links kept),
// and ReplaceWithTemporary puts it in place when `write` says that all of it was written. A file
// that is replaced keeps its permissions (on Windows its hidden, system and not-indexed attributes). False on
// any failure, `path` as it was and `error` the errno of the failing step (EIO when none said).
bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write, int& error);
// The reason a replace of `path` failed with `error`, for the log: on Windows a file marked
// read-only refuses it at once (its attribute is the player's choice and is never cleared), which
// is said in those words; otherwise the system's text for the error.
std::string DescribeSaveFailure(const std::string& path, int error);

// Renames the file (or whatever else) `path` names, never following a link, to `path` + suffix,
// or + suffix + ".2", ".3", ... when that name is taken: no earlier file is ever replaced. The new
// name goes to `movedTo`; false, with errno, when it cannot be moved.
bool MoveAside(const std::string& path, const std::string& suffix, std::string& movedTo);

// Whether a new file can be made in the folder: a file is made there and removed at once.
bool CanCreateFilesIn(const std::string& folder);

// Makes the folder, private to its owner on POSIX systems, in one call. True when it exists as a
// folder afterwards, whoever made it (another instance of the program may, at the same moment).
bool MakePrivateFolder(const std::string& folder, int& error);

// Lowers the calling thread to the lowest scheduling priority.
void LowerThreadPriority();

} // namespace Common
