#include "Startup.h"
#include "common/LanguageChoice.h"
#include "frame/TextsClass.h"
#include "platform/SdlPlatform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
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
#ifdef __EMSCRIPTEN__
    // In a page the program's end leaves the canvas as it was: the page shows its closing screen,
    // or that the game stopped on an error.
    EM_ASM(
        {
            if (Module.onGameEnd)
                Module.onGameEnd($0);
        },
        code);
#endif
    return code;
}
