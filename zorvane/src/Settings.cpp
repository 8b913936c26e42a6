#include "Settings.h"
#include "LogLocator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace Zorvane
{

Settings* Settings::Current = nullptr;

namespace
{

std::string Trim(const std::string& text)
{
    const char* const space = " \t\r";
    const std::string::size_type first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool IsKey(const std::string& key)
{
    if (key.empty())
        return false;
    for (const char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == '_'))
            return false;
    return true;
}

void Report(const char* what, const std::string& path, const std::string& reason)
{
    std::fprintf(stderr, "zorvane: cannot %s the settings file %s: %s\n", what, path.c_str(), reason.c_str());
}

// Writes `text` to a new file beside `path` and renames it over `path`, so that a failure leaves
// the old file whole.
bool Replace(const fs::path& path, const std::string& text, std::string& reason)
{
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.flush();
        if (!file)
        {
            reason = "it cannot be written";
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
#ifndef _WIN32
    const int handle = open(temporary.c_str(), O_RDONLY);
    if (handle >= 0)
    {
        fsync(handle);
        close(handle);
    }
#endif
    std::error_code error;
    fs::rename(temporary, path, error);
    if (!error)
        return true;
    reason = error.message();
    fs::remove(temporary, error);
    return false;
}

enum class Reading
{
    Read,
    Missing,
    Unusable, // not a regular file, or too large
    Failed,   // the system refused to open or read it
};

// Reads the whole settings file into `text`; the reason of anything but Read and Missing.
Reading ReadText(const std::string& name, std::string& text, std::string& reason)
{
    const fs::path path = fs::u8path(name);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return Reading::Missing;
    const std::string tooLarge = "it is larger than " + std::to_string(Settings::MaximumSize) + " bytes";
    if (error)
    {
        reason = error.message();
        return Reading::Failed;
    }
    if (status.type() != fs::file_type::regular)
    {
        reason = "it is not a regular file";
        return Reading::Unusable;
    }
    const auto size = fs::file_size(path, error);
    if (error)
    {
        reason = error.message();
        return Reading::Failed;
    }
    if (size > Settings::MaximumSize)
    {
        reason = tooLarge;
        return Reading::Unusable;
    }
    std::ifstream file(path, std::ios::binary);
    try
    {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    catch (const std::ios_base::failure& failure) // the library's way of telling a read error
    {
        reason = "it cannot be read: " + failure.code().message();
        return Reading::Failed;
    }
    if (!file.is_open() || file.bad())
    {
        reason = "it cannot be read";
        return Reading::Failed;
    }
    if (text.size() > Settings::MaximumSize)
    {
        reason = tooLarge;
        return Reading::Unusable;
    }
    return Reading::Read;
}

} // namespace

Settings::Settings(std::string path, std::string seed) : Path(std::move(path)), Seed(std::move(seed)) {}

bool Settings::Load()
{
    Lines.clear();
    Changed = false;
    Unread.clear();
    if (Path.empty())
        return true;
    std::string text;
    std::string reason;
    Reading result = ReadText(Path, text, reason);
    const bool seeded = result == Reading::Missing && !Seed.empty();
    const std::string& read = seeded ? Seed : Path;
    if (seeded)
        result = ReadText(Seed, text, reason);
    if (result == Reading::Missing)
        return true;
    if (result == Reading::Read)
    {
        Parse(text);
        return true;
    }
    // Never saved over, so that a passing fault does not cost the file; a seed that is no usable
    // file is no loss.
    if (!seeded || result == Reading::Failed)
        Unread = read;
    Report("read", read, reason);
    return false;
}

void Settings::Parse(const std::string& text)
{
    std::string::size_type start = 0;
    while (start < text.size())
    {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        Line line{{}, text.substr(start, end - start)};
        const std::string trimmed = Trim(line.Text);
        const std::string::size_type equals = trimmed.find('=');
        const std::string key = equals == std::string::npos ? std::string() : Trim(trimmed.substr(0, equals));
        if (trimmed[0] != '#' && IsKey(key))
        {
            for (Line& earlier : Lines) // a later line of the same key wins
                if (earlier.Key == key)
                {
                    earlier.Text = earlier.Key + "=" + earlier.Text; // kept, as any other line
                    earlier.Key.clear();
                }
            line = {key, Trim(trimmed.substr(equals + 1))};
        }
        Lines.push_back(std::move(line));
        start = end + 1;
    }
}

bool Settings::Save()
{
    if (!Changed || Path.empty())
        return true;
    if (!Unread.empty())
    {
        Report("replace", Path,
               (Unread == Path ? "it" : Unread + ", which it starts from,") +
                   std::string(" could not be read when the program started"));
        return false;
    }
    std::string text;
    for (const Line& line : Lines)
        text += (line.Key.empty() ? line.Text : line.Key + "=" + line.Text) + "\n";
    const fs::path path = fs::u8path(Path);
    std::string reason;
    if ((path.has_parent_path() && !LogLocator::MakeFolders(path.parent_path().u8string(), reason)) ||
        !Replace(path, text, reason))
    {
        Report("save", Path, reason);
        return false;
    }
    Changed = false;
    return true;
}

const std::string& Settings::Get(const std::string& key) const
{
    static const std::string none;
    for (const Line& line : Lines)
        if (line.Key == key)
            return line.Text;
    return none;
}

void Settings::Set(const std::string& key, const std::string& value)
{
    if (!IsKey(key) || value.find_first_of("\r\n") != std::string::npos)
        return;
    const std::string trimmed = Trim(value);
    for (auto line = Lines.begin(); line != Lines.end(); ++line)
    {
        if (line->Key != key)
            continue;
        if (line->Text == trimmed)
            return;
        if (trimmed.empty())
            Lines.erase(line);
        else
            line->Text = trimmed;
        Changed = true;
        return;
    }
    if (!trimmed.empty())
    {
        Lines.push_back({key, trimmed});
        Changed = true;
    }
}

std::string Settings::Locate(const std::string& logPath, const std::string& programPath,
                             const LogLocator::Environment& environment)
{
#ifndef _WIN32
    std::error_code error;
    const fs::path program(programPath);
    if (!programPath.empty() &&
        fs::is_directory(program.parent_path() / LogLocator::InstalledData / program.filename(), error))
    {
        const char* config = environment("XDG_CONFIG_HOME");
        if (config != nullptr && fs::path(config).is_absolute())
            return (fs::path(config) / program.filename() / "settings.ini").string();
        const char* home = environment("HOME");
        if (home == nullptr || *home == 0)
            return {};
        return (fs::path(home) / ".config" / program.filename() / "settings.ini").string();
    }
#else
    (void)programPath;
    (void)environment;
#endif
    return (fs::u8path(logPath).parent_path() / "settings.ini").u8string();
}

std::string Settings::LocateSeed(const std::string& logName, bool logMoved)
{
    return logMoved ? (fs::u8path(logName).parent_path() / "settings.ini").u8string() : std::string();
}

} // namespace Zorvane
