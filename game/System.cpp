#include "System.h"

#include <Zorvane.h>

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#ifdef _WIN32
#include <windows.h>
#endif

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
#ifdef _WIN32
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH,
                         0) == 0)
        return "";
    std::string narrow;
    for (const wchar_t* c = name; *c != 0; ++c)
        narrow.push_back(char(*c & 0x7F));
    return narrow;
#else
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "";
#endif
}

void SetMessageHook(MessageHook hook)
{
    Hook = hook;
}
