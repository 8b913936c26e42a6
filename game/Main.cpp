// The physics puzzle's entry point.
#include "Program.h"
#include "Resources.h"
#include "System.h"
#include "Texts.h"
#include "common/LanguageChoice.h"
#include "common/Page.h"

#include <cstdio>
#include <string>

// The one option, "--lang LANGUAGE" (or "--lang=LANGUAGE"), speaks that language whatever the
// player or the system chose; other arguments are ignored.
int main(int argc, char** argv)
{
    std::string language;
    if (!Common::LanguageOption(
            argc, argv, [](const std::string& name) { return Texts().Has(name); }, language))
    {
        std::fprintf(stderr, "usage: %s [--lang ru|en]\n", argv[0]);
        return 2;
    }
    MaskFloatExceptions();
    if (!BindEngine(0))
    {
        std::fprintf(stderr, "game: the engine library could not start (see above and log.txt); "
                             "a display with OpenGL is needed.\n");
        return Common::EndInPage(1);
    }
    Texts().SetLanguage(ChooseLanguage(language, zvGetSetting("language"), UserLanguage()));
    Window->SetCaption("This is a physical puzzle, baby!", 0);
    RegisterHandlers();
    Engine->Run(25);
    ReleaseEngine();
    return Common::EndInPage(0);
}
