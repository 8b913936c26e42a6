#include "frame/FileSystem.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#undef APIENTRY
#undef WINGDIAPI
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

using namespace Engine;

namespace
{

// A Russian user's folders are the ordinary case: "Прогресс.xml" in UTF-8, as the program holds it.
const std::string Name = "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB5\xD1\x81\xD1\x81.xml";

// The names in the folder, as the system spells them, in UTF-8.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder)))
        names.push_back(entry.path().filename().u8string());
    return names;
}

std::string ReadAll(const std::string& path)
{
    std::string text;
    if (std::FILE* file = OpenFile(path, "rb"))
    {
        char buffer[256];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, read);
        std::fclose(file);
    }
    return text;
}

// Writes a new file through the program's own call.
bool WriteNew(const std::string& path, const std::string& text)
{
    const int handle = CreateFileForWriting(path);
    if (handle < 0)
        return false;
    WriteToFile(handle, text);
    CloseFile(handle);
    return true;
}

// Writes and replaces through the program's calls, and finds the file under its own name, not
// under the name's bytes read in some other code page.
TEST(FileSystem, Utf8PathsNameTheFilesOnDisk)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.File(Name);

    ASSERT_TRUE(WriteNew(path, "first"));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{Name});
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(FileSize(path), 5);
    EXPECT_NE(FileIdentity(path), "");
    EXPECT_EQ(ReadAll(path), "first");

    std::string temporary;
    std::FILE* file = CreateTemporaryBeside(path, temporary);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(temporary.compare(0, path.size(), path), 0);
    errno = 0;
    const bool written = std::fputs("second", file) >= 0;
    int error = 0;
    EXPECT_TRUE(ReplaceWithTemporary(file, written, temporary, path, error)) << error;
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{Name});
    EXPECT_EQ(ReadAll(path), "second");
    EXPECT_FALSE(FileExists(folder.File("missing-" + Name)));
}

#ifdef _WIN32
DWORD WINAPI LetGoLater(void* handle)
{
    Sleep(300);
    CloseHandle(static_cast<HANDLE>(handle));
    return 0;
}

std::wstring Wide(const std::string& text)
{
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.pop_back();
    return wide;
}

// A virus scanner or an indexer opens a file that has just changed, for a moment, without letting
// others replace it: the save waits for it instead of failing.
TEST(FileSystem, ReplaceWaitsForAProgramThatHoldsTheTargetForAMoment)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.File(Name);
    ASSERT_TRUE(WriteNew(path, "old"));

    HANDLE holder = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // While held, a move over it is refused: what the save has to wait for.
    ASSERT_TRUE(WriteNew(folder.File("probe"), ""));
    EXPECT_FALSE(
        MoveFileExW(Wide(folder.File("probe")).c_str(), Wide(path).c_str(), MOVEFILE_REPLACE_EXISTING));
    DeleteFileW(Wide(folder.File("probe")).c_str());

    std::string temporary;
    std::FILE* file = CreateTemporaryBeside(path, temporary);
    ASSERT_NE(file, nullptr);
    std::fputs("new", file);
    HANDLE thread = CreateThread(nullptr, 0, LetGoLater, holder, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    int error = 0;
    EXPECT_TRUE(ReplaceWithTemporary(file, true, temporary, path, error)) << error;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{Name});
}
#endif

} // namespace
