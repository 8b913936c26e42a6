#include "System.h"

#include <Zorvane.h>

#include <cfenv>
#include <cstdio>

static MessageHook Hook = nullptr;

void MaskFloatExceptions()
{
    fedisableexcept(FE_ALL_EXCEPT);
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

void SetMessageHook(MessageHook hook)
{
    Hook = hook;
}
