/*
 * Creates a uniquely named folder, reads and writes files in it as raw bytes, and deletes it at
 * the end. The constructor throws if no folder can be made.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace TestSupport
{

#ifdef _WIN32
// Windows' C library has no mkdtemp: a random name that no folder has yet, made in one step.
TempFolder::TempFolder()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto candidate =
            std::filesystem::temp_directory_path() / ("vastrel-test-" + std::to_string(random()));
        std::error_code error;
        // An existing folder gives false just as an error does, so both lead to another random
        // name.
        if (std::filesystem::create_directory(candidate, error))
        {
            path = candidate.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}
#else
TempFolder::TempFolder()
{
    // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
    // real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vastrel-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path = pattern;
}
#endif

TempFolder::~TempFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(File(name), std::ios::binary);
    out << bytes;
}

std::string TempFolder::Read(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace TestSupport
