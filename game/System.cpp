#include "System.h"

#include "common/LanguageChoice.h"
#include <Zorvane.h>

#include <cfenv>
#include <cstdio>

static MessageHook Hook = nullptr;

void MaskFloatExceptions()
{
#ifdef _WIN32
    // Windows' C library has no fedisableexcept; the non-stop mode masks every exception.
    std::fenv_t previous;
    std::feholdexcept(&previous);
#elif defined(__EMSCRIPTEN__)
    // WebAssembly never traps on floating-point exceptions.
#else
    fedisableexcept(FE_ALL_EXCEPT);
#endif
}

void CentreWindow(void* handle, int width, int height)
{
    zvCentreWindow(handle, width, height);
}

void ShowMessage(const char* text, const char* caption)
{
    if (Hook != nullptr)
    {
        Hook(text, caption);
        return;
    }
    if (!zvMessageBox(caption, text))
        std::fprintf(stderr, "%s: %s\n", caption, text);
}

std::string UserLanguage()
{
    return Common::SystemUserLanguage();
}

void SetMessageHook(MessageHook hook)
{
    Hook = hook;
}
