/*
 * Holds a settings file as a list of lines, so that an edit touches one key and leaves the rest in
 * place. Load fills the list through Parse, Get and Set search it from the end, and Save writes
 * back what Compose joins. Two members decide whether Save writes: Changed, raised by Set, and
 * Unread, left by a Load that failed in a way that must not cost the file. Problems go through
 * Say, while the return values tell the caller only whether to go on.
 */
#include "SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Common
{

namespace
{

// The byte-order mark some editors (Notepad) put before the text.
const char MarkBytes[] = "\xEF\xBB\xBF";

std::string Trim(const std::string& text)
{
    // The carriage return is here because Parse splits at the newline alone, which leaves one at
    // the end of each line of a Windows text file.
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

// A plain decimal from 1 to `largest` (digits only: no sign, no space), read without overflow.
bool ReadCount(const std::string& text, int largest, int& value)
{
    if (text.empty())
        return false;
    // The value is at most `largest` before each step, so the next step cannot overflow a long
    // long. With 16384, "99999" stops at its fifth digit; "0800" reads as 800, and "0" fails the
    // final test.
    long long read = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        read = read * 10 + (c - '0');
        if (read > largest)
            return false;
    }
    value = static_cast<int>(read);
    return read >= 1;
}

} // namespace

SettingsFile::SettingsFile(std::string path, std::string seed) : Path(std::move(path)), Seed(std::move(seed))
{
}

bool SettingsFile::Load()
{
    // Values set but not saved are dropped here. Clearing Unread lets a later successful Load make
    // saving possible again.
    Lines.clear();
    ByteOrderMark = false;
    Changed = false;
    Unread.clear();
    if (Path.empty())
        return true;

    std::string text;
    int error = 0;
    FileReadResult result = ReadDataFile(Path, MaximumSize, text, error);
    // Only a missing file turns to the seed; a file that is there but unreadable must be reported,
    // not replaced by other settings.
    const bool seeded = result == FileReadResult::Missing && !Seed.empty();
    const std::string& read = seeded ? Seed : Path;
    if (seeded)
        result = ReadDataFile(Seed, MaximumSize, text, error);
    if (result == FileReadResult::Missing)
        return true;
    if (result == FileReadResult::Read)
    {
        // Changed stays false even when the text came from the seed, so Save writes nothing until
        // a Set alters a value.
        Parse(text);
        return true;
    }
    // Not read: kept from being saved over, so that a passing fault does not cost the file; a seed
    // that is no usable file is no loss.
    if (!seeded || result == FileReadResult::Failed)
        Unread = read;
    Say({Problem::ReadFailed, read, result, error, {}});
    return false;
}

void SettingsFile::Parse(const std::string& text)
{
    std::string::size_type start = 0;
    if (text.compare(0, 3, MarkBytes) == 0)
    {
        ByteOrderMark = true;
        start = 3;
    }
    while (start < text.size())
    {
        std::string::size_type end = text.find('\n', start);
        // The last line may lack its newline. "a=1" and "a=1\n" both give one line, and Compose
        // ends either with a newline.
        if (end == std::string::npos)
            end = text.size();
        Line line{{}, text.substr(start, end - start)};
        const std::string trimmed = Trim(line.Text);
        const std::string::size_type equals = trimmed.find('=');
        if (!trimmed.empty() && trimmed[0] != '#' && equals != std::string::npos)
        {
            const std::string key = Trim(trimmed.substr(0, equals));
            // A line whose key has other characters, such as "my key=1", stays as raw text with an
            // empty Key, so Get never finds it but Compose still writes it. An accepted " window =
            // 800x600" is written back as "window=800x600".
            if (IsKey(key))
                line = {key, Trim(trimmed.substr(equals + 1))};
        }
        Lines.push_back(std::move(line));
        start = end + 1;
    }
}

std::string SettingsFile::Compose() const
{
    std::string text = ByteOrderMark ? MarkBytes : "";
    for (const Line& line : Lines)
        text += (line.Key.empty() ? line.Text : line.Key + "=" + line.Text) + "\n";
    return text;
}

bool SettingsFile::Save()
{
    if (!Changed || Path.empty())
        return true;
    // Changed stays set, and the values in memory can still be read and altered.
    if (!Unread.empty())
    {
        Say({Problem::NotReplaced, Path, FileReadResult::Read, 0, Unread});
        return false;
    }
    const std::string::size_type slash = Path.find_last_of("/\\");
    int error = 0;
    // A path without a slash lies in the working directory, and one such as "/settings" in the
    // root, so neither has a folder to make.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(Path.substr(0, slash), error))
    {
        Say({Problem::SaveFailed, Path, FileReadResult::Read, error, std::strerror(error)});
        return false;
    }
    const std::string text = Compose();
    if (!ReplaceFile(
            Path,
            [&text](std::FILE* file)
            { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); },
            error))
    {
        // A failure that left no error number is given EIO, since 0 would describe a success.
        error = error != 0 ? error : EIO;
        Say({Problem::SaveFailed, Path, FileReadResult::Read, error, DescribeSaveFailure(Path, error)});
        return false;
    }
    // Cleared only after the file was replaced, so a failed save is tried again by the next call.
    Changed = false;
    return true;
}

const std::string& SettingsFile::Get(const std::string& key) const
{
    // Lets a missing key return a reference too. A reference into Lines may stop being valid at
    // the next Set or Load, so copy the text to keep it longer.
    static const std::string none;
    for (auto line = Lines.rbegin(); line != Lines.rend(); ++line)
        if (line->Key == key)
            return line->Text;
    return none;
}

void SettingsFile::Set(const std::string& key, const std::string& value)
{
    // A line break inside the value would be read as a further line at the next Load; such a call
    // changes nothing.
    if (!IsKey(key) || value.find_first_of("\r\n") != std::string::npos)
        return;
    const std::string trimmed = Trim(value);
    if (trimmed.empty())
    {
        const std::vector<Line>::size_type before = Lines.size();
        Lines.erase(
            std::remove_if(Lines.begin(), Lines.end(), [&key](const Line& line) { return line.Key == key; }),
            Lines.end());
        Changed = Changed || Lines.size() != before;
        return;
    }
    // With duplicates only the last line is updated, the one Get reads. Setting the text it
    // already has does not raise Changed.
    for (auto line = Lines.rbegin(); line != Lines.rend(); ++line)
    {
        if (line->Key != key)
            continue;
        if (line->Text != trimmed)
        {
            line->Text = trimmed;
            Changed = true;
        }
        return;
    }
    Lines.push_back({key, trimmed});
    Changed = true;
}

bool SettingsFile::ReadSize(const std::string& text, int largest, int& width, int& height)
{
    // Splits at the first "x": "800x600x2" leaves "600x2" for the height, which fails on its "x".
    // The outputs are written only when both numbers are good.
    const std::string::size_type times = text.find('x');
    int readWidth = 0, readHeight = 0;
    if (times == std::string::npos || !ReadCount(text.substr(0, times), largest, readWidth) ||
        !ReadCount(text.substr(times + 1), largest, readHeight))
        return false;
    width = readWidth;
    height = readHeight;
    return true;
}

bool SettingsFile::GetSize(const std::string& key, int largest, int& width, int& height) const
{
    const std::string& text = Get(key);
    if (text.empty())
        return false;
    if (ReadSize(text, largest, width, height))
        return true;
    SayBadValue(key);
    return false;
}

bool SettingsFile::GetSwitch(const std::string& key) const
{
    const std::string& text = Get(key);
    if (text != "" && text != "0" && text != "1")
        SayBadValue(key);
    return text == "1";
}

void SettingsFile::RememberWindow(const PlayerWindowSize& size, bool fullscreen)
{
    // This changes the values in memory alone; a Save must follow to reach the file.
    const int width = size.GetWidth(), height = size.GetHeight();
    if (size.IsPlayers() && width > 0 && height > 0 && width <= LargestWindowSide &&
        height <= LargestWindowSide)
        Set("window", std::to_string(width) + "x" + std::to_string(height));
    // Anything but "1" counts as windowed, so "0" or a bad value is left alone when the game ends
    // windowed. Leaving fullscreen removes the key.
    if (fullscreen != (Get("fullscreen") == "1"))
        Set("fullscreen", fullscreen ? "1" : "");
}

void SettingsFile::SayBadValue(const std::string& key) const
{
    Say({Problem::BadValue, Path, FileReadResult::Read, 0, key + "=" + Get(key)});
}

} // namespace Common
