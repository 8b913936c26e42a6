#include "SettingsClass.h"

#include "FileSystem.h"
#include "Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace Engine
{

SettingsClass* Settings = nullptr;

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

void ReportFailure(const std::string& what, const std::string& path, const std::string& reason)
{
    LogFailure("Unable to " + what + " the settings file '" + path + "': " + reason + "!");
}

} // namespace

SettingsClass::SettingsClass(std::string path, std::string seed)
    : Path(std::move(path)), Seed(std::move(seed))
{
}

bool SettingsClass::Load()
{
    Lines.clear();
    Changed = false;
    Unread.clear();
    if (Path.empty())
        return true;

    std::string text;
    int error = 0;
    FileReadResult result = ReadDataFile(Path, MaximumSize, text, error);
    const bool seeded = result == FileReadResult::Missing && !Seed.empty();
    const std::string& read = seeded ? Seed : Path;
    if (seeded)
        result = ReadDataFile(Seed, MaximumSize, text, error);
    if (result == FileReadResult::Missing)
        return true;
    if (result == FileReadResult::Read)
    {
        Parse(text);
        return true;
    }
    // Not read: kept from being saved over, so that a passing fault does not cost the file; a seed
    // that is no usable file is no loss.
    if (!seeded || result == FileReadResult::Failed)
        Unread = read;
    LogFailure(DescribeDataFileFailure(read, result, error, MaximumSize));
    return false;
}

void SettingsClass::Parse(const std::string& text)
{
    std::string::size_type start = 0;
    while (start < text.size())
    {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        Line line;
        line.Text = text.substr(start, end - start);
        const std::string trimmed = Trim(line.Text);
        const std::string::size_type equals = trimmed.find('=');
        if (!trimmed.empty() && trimmed[0] != '#' && equals != std::string::npos)
        {
            const std::string key = Trim(trimmed.substr(0, equals));
            if (IsKey(key))
            {
                // A later line of the same key wins, as the reader of such files expects.
                for (Line& earlier : Lines)
                    if (earlier.Key == key)
                    {
                        earlier.Text = earlier.Key + "=" + earlier.Text; // kept, as any other line
                        earlier.Key.clear();
                    }
                line.Key = key;
                line.Text = Trim(trimmed.substr(equals + 1));
            }
        }
        Lines.push_back(std::move(line));
        start = end + 1;
    }
}

std::string SettingsClass::Compose() const
{
    std::string text;
    for (const Line& line : Lines)
        text += (line.Key.empty() ? line.Text : line.Key + "=" + line.Text) + "\n";
    return text;
}

bool SettingsClass::Save()
{
    if (!Changed || Path.empty())
        return true;
    if (!Unread.empty())
    {
        ReportFailure("replace", Path,
                      (Unread == Path ? "it" : "'" + Unread + "', which it starts from,") +
                          std::string(" could not be read when the game started"));
        return false;
    }
    const std::string::size_type slash = Path.find_last_of("/\\");
    int folderError = 0;
    if (slash != std::string::npos && slash > 0 && !MakeFolders(Path.substr(0, slash), folderError))
    {
        ReportFailure("save", Path, std::strerror(folderError));
        return false;
    }
    const std::string text = Compose();
    int error = 0;
    if (!ReplaceFile(
            Path,
            [&text](std::FILE* file)
            { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); },
            error))
    {
        ReportFailure("save", Path, DescribeSaveFailure(Path, error != 0 ? error : EIO));
        return false;
    }
    Changed = false;
    return true;
}

std::string SettingsClass::Get(const std::string& key) const
{
    for (const Line& line : Lines)
        if (line.Key == key)
            return line.Text;
    return {};
}

void SettingsClass::Set(const std::string& key, const std::string& value)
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
    if (trimmed.empty())
        return;
    Lines.push_back({key, trimmed});
    Changed = true;
}

} // namespace Engine
