/* Loaded into the real program with LD_PRELOAD by FrameStartup.sh: notes the wall-clock time of the
 * program's first buffer swap in the file named by FRAME_FIRST_SWAP_FILE (nanoseconds since the
 * epoch), then lets the swap through. With FRAME_FIRST_SWAP_QUIT set, the program is then asked to
 * close (SIGTERM), so that one run measures one start-up. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapFunction)(void* window);

void SDL_GL_SwapWindow(void* window)
{
    static SwapFunction next = NULL;
    static int swapped = 0;
    if (next == NULL)
        next = (SwapFunction)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (!swapped)
    {
        swapped = 1;
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        const char* path = getenv("FRAME_FIRST_SWAP_FILE");
        FILE* file = path != NULL ? fopen(path, "w") : NULL;
        if (file != NULL)
        {
            fprintf(file, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
            fclose(file);
        }
        if (getenv("FRAME_FIRST_SWAP_QUIT") != NULL)
            kill(getpid(), SIGTERM);
    }
    next(window);
}
