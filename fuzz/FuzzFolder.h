#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Fuzz
{

// The one scratch folder of a fuzzing process: created at the first call under the system's
// temporary directory, removed with its contents at normal process exit. Targets write their inputs
// here and load them from here; every run overwrites the files of the previous one.
class FuzzFolder
{
public:
    static const std::string& Path();
    static std::string File(const std::string& name) { return Path() + "/" + name; }
    // Writes the bytes to the file in the folder, creating or truncating it.
    static void Write(const std::string& name, const void* data, std::size_t size);
    static void Write(const std::string& name, const std::string& text)
    {
        Write(name, text.data(), text.size());
    }
    static void Remove(const std::string& name);
};

// Splits the input at each NUL byte: a target that needs several files reads one part per file.
// Missing parts are empty; bytes after the last expected part belong to the last one.
std::string Part(const std::uint8_t* data, std::size_t size, int index, int count);

} // namespace Fuzz
