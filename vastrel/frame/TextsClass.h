#pragma once

#include "PoFile.h"
#include "String.h"

#include <map>
#include <string>
#include <vector>

namespace Engine
{

// Every text a player reads, in every language the game has a translation file for, and the
// language they are shown in. Russian, the game's own language, is shown until another is chosen.
// A text is asked for by its key; "%d" in it stands for a number and "%s" for a word, in order.
class TextsClass
{
public:
    // The game's own language; the language of a player whose system names none.
    static const char* const SourceLanguage;
    // The language of a player whose system names a language the game has no file for.
    static const char* const FallbackLanguage;

    // Adds a language from its file's text, replacing one of the same name; false (and nothing
    // added) for a file with faults, which go to errors when given.
    bool Add(const std::string& language, const std::string& poText,
             std::vector<std::string>* errors = nullptr);
    bool Has(const std::string& language) const { return Files.count(language) != 0; }
    // The languages added, in alphabetical order.
    std::vector<std::string> GetLanguages() const;
    const PoFile* GetFile(const std::string& language) const;

    // False, with the language unchanged, for one never added.
    bool SetLanguage(const std::string& language);
    const std::string& GetLanguage() const { return Language; }

    // The text of a key in the shown language; a key it lacks falls back to the source language's
    // text, and a key nobody has to the key itself (the build-time check keeps both from happening).
    WideString Get(const std::string& key) const;
    // The text of a key, when the source language's text of it is the original given; else the
    // original itself (a text from a data file that has changed since it was translated).
    WideString Translate(const std::string& key, const WideString& original) const;
    // The lines of a text, split at its line breaks.
    std::vector<WideString> Lines(const std::string& key) const;
    // The plural form of a key for a count, by the shown language's rule, with "%d" the count.
    WideString Plural(const std::string& key, long long count) const;

    // The text with each "%d" or "%s" replaced by the next value, in order; markers beyond the
    // values stay as they are.
    static WideString Fill(const WideString& text, const std::vector<WideString>& values);

private:
    const PoFile::Entry* Find(const std::string& key, const PoFile** file) const;

    std::map<std::string, PoFile> Files;
    std::string Language = SourceLanguage;
};

// The program's texts: every language built into it, Russian shown until another is chosen.
TextsClass& Texts();

} // namespace Engine
