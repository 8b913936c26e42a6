// The physics puzzle's entry point.
#include "Program.h"
#include "Resources.h"
#include "System.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main()
{
    MaskFloatExceptions();
    if (!BindEngine(0))
    {
        std::fprintf(stderr, "game: the engine library could not start (see above and log.txt); "
                             "a display with OpenGL is needed.\n");
        return 1;
    }
    Window->SetCaption("This is a physical puzzle, baby!", 0);
    RegisterHandlers();
    Engine->Run(25);
    ReleaseEngine();
#ifdef __EMSCRIPTEN__
    // In a page the program's end leaves the canvas as it was: the page shows its closing screen.
    EM_ASM({
        if (Module.onGameEnd)
            Module.onGameEnd();
    });
#endif
    return 0;
}
