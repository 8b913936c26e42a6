#pragma once

#include <map>
#include <string>
#include <vector>

// The physics puzzle's texts in every language it has a translation file for (game/Texts/*.po,
// built into the program), and the language they are shown in: Russian, the game's own, until
// another is chosen. Each file's msgctxt is the key asked by, msgstr the text; the files are checked
// at build time.
class TTexts
{
public:
    TTexts();

    bool Has(const std::string& language) const { return Languages.count(language) != 0; }
    // The languages, in alphabetical order.
    std::vector<std::string> GetLanguages() const;
    // False, with the language unchanged, for one the game has no texts in.
    bool SetLanguage(const std::string& language);
    const std::string& GetLanguage() const { return Language; }
    // The text of a key in the language shown, else in Russian, else the key.
    std::string Get(const std::string& key) const;

private:
    std::map<std::string, std::map<std::string, std::string>> Languages;
    std::string Language = "ru";
};

TTexts& Texts();

// The language the game speaks: the option ("--lang"), else the remembered choice, else the
// user's (a locale name such as "de_DE.UTF-8", or several separated by colons): Russian for C,
// C.UTF-8, POSIX or none, its own language where the game has texts in it, English otherwise.
std::string ChooseLanguage(const std::string& option, const std::string& remembered, const std::string& user);
