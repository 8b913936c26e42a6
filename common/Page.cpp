/*
 * Hands the language and the exit code to optional callbacks on the page's Module object; each is
 * looked up at call time, so a page may define neither.
 */
#include "Page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Common
{

void TellPageLanguage(const std::string& language)
{
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.onLanguage)
                Module.onLanguage(UTF8ToString($0));
        },
        language.c_str());
#else
    (void)language;
#endif
}

int EndInPage(int code)
{
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.onGameEnd)
                Module.onGameEnd($0);
        },
        code);
#endif
    return code;
}

} // namespace Common
