/*
 * Gives a fuzzing process its scratch folder and cuts one input into the contents of several
 * files. The first use of Path creates the folder, and the other members reach it through File, so
 * no setup call is needed. A failure to create the folder or write a file ends the process.
 */
#include "FuzzFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Fuzz
{

namespace
{

struct Folder
{
    Folder()
    {
        // mkdtemp replaces the X characters in place, so the string must be writable and holds the
        // real name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "vastrel-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            std::perror("mkdtemp");
            std::abort();
        }
        Path = pattern;
    }
    ~Folder()
    {
        // Removal must not throw from a destructor, so its error is dropped.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    std::string Path;
};

} // namespace

const std::string& FuzzFolder::Path()
{
    static Folder folder;
    return folder.Path;
}

void FuzzFolder::Write(const std::string& name, const void* data, std::size_t size)
{
    const std::string path = File(name);
    // Allows a name with subfolders, such as "a/b.xml".
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size != 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
    {
        // The harness cannot go on without its files; this is not a finding in the code under test.
        std::perror(path.c_str());
        std::abort();
    }
}

void FuzzFolder::Remove(const std::string& name)
{
    std::error_code ignored;
    std::filesystem::remove(File(name), ignored);
}

std::string Part(const std::uint8_t* data, std::size_t size, int index, int count)
{
    std::size_t begin = 0;
    for (int part = 0; part < index; ++part)
    {
        while (begin < size && data[begin] != 0)
            ++begin;
        if (begin == size)
            return std::string();
        ++begin;
    }
    std::size_t end = begin;
    // The last part keeps its NUL bytes: "a", NUL, "b", NUL, "c" with a count of 2 gives "a", then
    // "b", NUL, "c".
    if (index == count - 1)
        end = size;
    else
        while (end < size && data[end] != 0)
            ++end;
    return std::string(reinterpret_cast<const char*>(data) + begin, end - begin);
}

} // namespace Fuzz
