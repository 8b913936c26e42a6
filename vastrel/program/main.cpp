#include "Startup.h"
#include "common/LanguageChoice.h"
#include "common/Page.h"
#include "frame/TextsClass.h"
#include "platform/SdlPlatform.h"

#include <cstdio>
#include <string>

// The program runs in the folder that holds its data files. Its one option, "--lang LANGUAGE"
// (or "--lang=LANGUAGE"), speaks that language whatever the player or the system chose; other
// arguments are ignored, as they always were.
int main(int argc, char** argv)
{
    std::string language;
    if (!Common::LanguageOption(
            argc, argv, [](const std::string& name) { return Engine::Texts().Has(name); }, language))
    {
        std::string languages;
        for (const std::string& known : Engine::Texts().GetLanguages())
            languages += (languages.empty() ? "" : "|") + known;
        std::fprintf(stderr, "usage: %s [--lang %s]\n", argv[0], languages.c_str());
        return 2;
    }
    int code = 0;
    {
        Engine::SdlPlatform platform;
        code = Startup(platform, language);
    }
    return Common::EndInPage(code);
}
