// A translation file: the bytes are a .po file. One that reads gives every entry a key, plural
// entries no more forms than their rule has and a rule that picks a form in range for any count;
// the bytes as a Plural-Forms header give a rule of the same kind or none.
#include "frame/PoFile.h"
#include "frame/TextsClass.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const long long counts[] = {0, 1, 2, 5, 11, 21, 111, 1000000007LL, -3};

    Engine::PluralRule rule;
    if (rule.Parse(text))
    {
        for (const long long count : counts)
        {
            const int form = rule.Form(count);
            if (form < 0 || form >= rule.GetCount())
                std::abort();
        }
    }

    Engine::PoFile file;
    const bool read = file.Parse(text);
    if (read != file.GetErrors().empty())
        std::abort();
    for (const Engine::PoFile::Entry& entry : file.GetEntries())
    {
        if (entry.Key.empty() || entry.Texts.empty() || file.Find(entry.Key) != &entry)
            std::abort();
    }
    Engine::TextsClass texts;
    if (texts.Add("xx", text) != read)
        std::abort();
    if (read && texts.SetLanguage("xx"))
    {
        for (const Engine::PoFile::Entry& entry : file.GetEntries())
        {
            for (const long long count : counts)
                texts.Plural(entry.Key, count);
            texts.Lines(entry.Key);
        }
    }
    return 0;
}
