#pragma once

#include <cstdio>
#include <ctime>
#include <string>

// The calls on files, clocks and threads whose form differs between POSIX systems and Windows,
// kept here so that the log, the loaders and the player file stay the same on both. Files are
// always binary: what is written is what lands on disk, byte for byte, on either system.
namespace Engine
{

// The broken-down local time of `time`.
std::tm LocalTimeOf(std::time_t time);

// Creates or truncates a file for unbuffered writing; the handle is not inherited by programs
// started later. -1 when the file cannot be created.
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
// change durable. When `contentWritten` is false or any step fails, the temporary file is removed,
// `path` is left as it was, `error` holds the errno of the first step that failed (0 when none
// said) and the result is false. The caller clears errno before writing the content.
bool ReplaceWithTemporary(std::FILE* file, bool contentWritten, const std::string& temporaryName,
                          const std::string& path, int& error);

// Makes the folder and its missing parents, each new one its owner's alone (mode 0700 where
// modes exist). A folder that exists already, or that another program makes meanwhile, counts as
// made. False, with `error` set (ENOTDIR where a file stands in the way), when it cannot be made.
bool MakeFolders(const std::string& path, int& error);

// Lowers the calling thread to the lowest scheduling priority.
void LowerThreadPriority();

} // namespace Engine
