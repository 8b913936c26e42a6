#include "Startup.h"
#include "common/LanguageChoice.h"
#include "common/Page.h"
#include "frame/StartupTrace.h"
#include "frame/TextsClass.h"
#include "platform/SdlPlatform.h"

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>

// The program runs in the folder that holds its data files. Its one option, "--lang LANGUAGE"
// (or "--lang=LANGUAGE"), speaks that language whatever the player or the system chose; other
// arguments are ignored, as they always were.
int main(int argc, char** argv)
{
    Engine::StartupTrace::Mark("process start and libraries");
#ifdef __GLIBC__
    // The decoded pictures are large blocks freed once uploaded. glibc would raise its mapping
    // threshold past the first one freed and carve the later ones from heaps that never shrink,
    // nor would the worker thread's own heap give back what the start-up freed: a fixed threshold
    // and one heap return that memory (about 9 MiB of the resident set).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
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
