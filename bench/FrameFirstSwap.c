/* Loaded into the real program with LD_PRELOAD by FrameStartup.sh: notes the wall-clock time of the
 * program's first buffer swap in the file named by FRAME_FIRST_SWAP_FILE (nanoseconds since the
 * epoch), and as the last phase of the start-up trace named by VASTREL_STARTUP_TRACE (with the
 * thread's processor time, as the programs' own marks), then lets the swap through. With
 * FRAME_FIRST_SWAP_QUIT set, the program is then asked to close (SIGTERM), so that one run measures one
 * start-up. */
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
        struct timespec spent;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        const long long wall = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
        const char* path = getenv("FRAME_FIRST_SWAP_FILE");
        FILE* file = path != NULL ? fopen(path, "w") : NULL;
        if (file != NULL)
        {
            fprintf(file, "%lld\n", wall);
            fclose(file);
        }
        path = getenv("VASTREL_STARTUP_TRACE");
        file = path != NULL && *path != '\0' ? fopen(path, "a") : NULL;
        if (file != NULL)
        {
            fprintf(file, "%lld %lld main first swap\n", wall,
                    (long long)spent.tv_sec * 1000000000LL + spent.tv_nsec);
            fclose(file);
        }
        if (getenv("FRAME_FIRST_SWAP_QUIT") != NULL)
            kill(getpid(), SIGTERM);
    }
    next(window);
}
