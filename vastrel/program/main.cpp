#include "Startup.h"
#include "platform/SdlPlatform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// The program takes no arguments; it runs in the folder that holds its data files.
int main()
{
    int code = 0;
    {
        Engine::SdlPlatform platform;
        code = Startup(platform);
    }
#ifdef __EMSCRIPTEN__
    // In a page the program's end leaves the canvas as it was: the page shows its closing screen.
    EM_ASM({
        if (Module.onGameEnd)
            Module.onGameEnd();
    });
#endif
    return code;
}
