// The build-time check of the translation files:
//
//     vastrel-check-texts [--fonts FOLDER] REFERENCE.po [LANGUAGE.po ...]
//
// The reference file (the game's own language) names every text; each file must read, name its
// language as its file name does, give every text of the reference and no other, from the same
// source text, with the same "%d" and "%s" markers, and as many plural forms as its Plural-Forms
// rule has. With --fonts, every character of a text must be in each font that draws it: the
// reference's "#. font: NAME ..." notes name them, FOLDER/NAME.xml is the baked description; the
// font ASCII (the physics puzzle's engine font) holds the printable ASCII characters, and is
// checked with or without --fonts.
// Each fault is one line "FILE:LINE: what" on standard error; exit code 1 when there is any.
#include "frame/PoFile.h"
#include "frame/String.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{

int Faults = 0;

void Fault(const std::string& path, int line, const std::string& what)
{
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line, what.c_str());
    ++Faults;
}

bool Read(const std::string& path, Engine::PoFile& file)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in)
    {
        Fault(path, 0, "cannot be read");
        return false;
    }
    if (!file.Parse(text.str()))
    {
        for (const std::string& error : file.GetErrors())
            Fault(path, std::atoi(error.c_str()), error.substr(error.find(' ') + 1));
    }
    const std::string stem = std::filesystem::path(path).stem().string();
    if (file.GetLanguage() != stem)
        Fault(path, 1,
              "the header's Language is \"" + file.GetLanguage() + "\", the file's name says \"" + stem +
                  "\"");
    return true;
}

// The "%d" and "%s" markers of a text, in order.
std::string Markers(const std::string& text)
{
    std::string markers;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
    {
        if (text[i] == '%' && (text[i + 1] == 'd' || text[i + 1] == 's'))
            markers += text.substr(i++, 2);
    }
    return markers;
}

// The characters of a baked font description; empty when it does not read.
std::set<char16_t> FontCharacters(const std::string& path)
{
    std::set<char16_t> chars;
    TiXmlDocument doc;
    if (!doc.LoadFile(path.c_str()) || doc.RootElement() == nullptr)
        return chars;
    const TiXmlElement* list = doc.RootElement()->FirstChildElement("Chars");
    for (const TiXmlElement* c = list != nullptr ? list->FirstChildElement("Char") : nullptr; c != nullptr;
         c = c->NextSiblingElement("Char"))
    {
        int code = 0;
        if (c->QueryIntAttribute("code", &code) == TIXML_SUCCESS)
            chars.insert(static_cast<char16_t>(code));
    }
    return chars;
}

// The fonts that draw an entry's text, from the reference's notes.
std::vector<std::string> FontsOf(const Engine::PoFile::Entry& entry)
{
    std::vector<std::string> fonts;
    for (const std::string& note : entry.Notes)
    {
        if (note.compare(0, 5, "font:") == 0)
        {
            std::istringstream names(note.substr(5));
            for (std::string name; names >> name;)
                fonts.push_back(name);
        }
    }
    return fonts;
}

} // namespace

int main(int argc, char** argv)
{
    std::string fontFolder;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i)
    {
        if (std::string(argv[i]) == "--fonts" && i + 1 < argc)
            fontFolder = argv[++i];
        else
            paths.push_back(argv[i]);
    }
    if (paths.empty())
    {
        std::fprintf(stderr, "usage: %s [--fonts FOLDER] REFERENCE.po [LANGUAGE.po ...]\n", argv[0]);
        return 2;
    }

    Engine::PoFile reference;
    if (!Read(paths[0], reference))
        return 1;
    std::map<std::string, std::set<char16_t>> fonts;

    for (const std::string& path : paths)
    {
        Engine::PoFile own;
        const bool isReference = path == paths[0];
        Engine::PoFile& file = isReference ? reference : own;
        if (!isReference && !Read(path, file))
            continue;
        for (const Engine::PoFile::Entry& entry : file.GetEntries())
        {
            const Engine::PoFile::Entry* source = reference.Find(entry.Key);
            if (source == nullptr)
            {
                Fault(path, entry.Line, "\"" + entry.Key + "\" is not a text of the game");
                continue;
            }
            if (entry.Source != source->Source || entry.SourcePlural != source->SourcePlural)
                Fault(path, entry.Line,
                      "\"" + entry.Key + "\" was translated from another text than the game's");
            if (entry.Fuzzy)
                Fault(path, entry.Line, "\"" + entry.Key + "\" is marked fuzzy");
            const std::size_t forms =
                entry.SourcePlural.empty() ? 1u : static_cast<std::size_t>(file.GetPluralRule().GetCount());
            if (!entry.SourcePlural.empty() && file.GetPluralRule().GetCount() < 2)
                Fault(path, entry.Line,
                      "\"" + entry.Key + "\" has plural forms, the file no Plural-Forms rule");
            if (entry.Texts.size() != forms)
                Fault(path, entry.Line,
                      "\"" + entry.Key + "\" has " + std::to_string(entry.Texts.size()) + " forms, not " +
                          std::to_string(forms));
            for (const std::string& text : entry.Texts)
            {
                if (text.empty())
                    Fault(path, entry.Line, "\"" + entry.Key + "\" is not translated");
                else if (Markers(text) != Markers(source->Source))
                    Fault(path, entry.Line,
                          "\"" + entry.Key + "\" has the markers \"" + Markers(text) +
                              "\", the game's text \"" + Markers(source->Source) + "\"");
                for (const std::string& font : FontsOf(*source))
                {
                    if (font != "ASCII" && fontFolder.empty())
                        continue;
                    if (fonts.count(font) == 0 && font == "ASCII")
                    {
                        for (char16_t c = 0x20; c < 0x7F; ++c)
                            fonts[font].insert(c);
                    }
                    else if (fonts.count(font) == 0)
                        fonts[font] = FontCharacters(fontFolder + "/" + font + ".xml");
                    if (fonts[font].empty())
                        Fault(path, entry.Line, "the font " + font + " does not read");
                    for (const char16_t c : Engine::ToWide(text))
                    {
                        if (c != u'\n' && fonts[font].count(c) == 0)
                        {
                            char code[16];
                            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                            Fault(path, entry.Line,
                                  "\"" + entry.Key + "\": the font " + font + " has no " + code);
                        }
                    }
                }
            }
        }
        for (const Engine::PoFile::Entry& entry : reference.GetEntries())
        {
            if (file.Find(entry.Key) == nullptr)
                Fault(path, 0, "\"" + entry.Key + "\" is missing");
        }
    }
    return Faults == 0 ? 0 : 1;
}
