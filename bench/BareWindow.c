/* The floor the rotation puzzle is measured against: SDL2 video, one 800 x 600 OpenGL window
 * with the game's own context attributes (double buffer, RGB 8 bits each, depth 16,
 * compatibility profile, vsync asked for), cleared and swapped, then closed.
 *
 *   bench_bare_window           one clear and swap, then exit (start-up and peak memory)
 *   bench_bare_window N         N clear-and-swap frames, each pumping the event queue as the
 *                               game's loop does, or fewer when asked to quit (SIGTERM); prints
 *                               the mean frame cost in microseconds, wall-clock and processor
 *                               time of all the process's threads, tab-separated
 *   bench_bare_window N quad    the same, each frame also drawing one textured, tinted, blended
 *                               quad over the whole window, as the game draws its pictures: the
 *                               least any frame that covers the window with a picture costs, and
 *                               with its first draw, the driver's cost of drawing anything at all
 *   bench_bare_window N quad WxH   the same in a window of W x H (800 x 600 otherwise): the floor
 *                               of the games drawn scaled to that size
 *
 * The game's start-up is timed to its first swap by the same preloaded shim
 * (libframe_first_swap.so), so both programs are measured at the same point; with
 * VASTREL_STARTUP_TRACE naming a file, both also note their start-up's phases there, in the same
 * lines (StartupPhases.sh). */
#include <SDL.h>
#include <SDL_opengl.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

static double Seconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

/* Processor time of the whole process (the driver's rasteriser threads included), in seconds. */
static double ProcessSeconds(void)
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

/* A start-up phase that has just ended, as the game's own trace writes it. */
static void Mark(const char* phase)
{
    static FILE* trace = NULL;
    static int opened = 0;
    if (!opened)
    {
        opened = 1;
        const char* path = getenv("VASTREL_STARTUP_TRACE");
        trace = path != NULL && *path != '\0' ? fopen(path, "a") : NULL;
    }
    if (trace == NULL)
        return;
    struct timespec now, spent;
    clock_gettime(CLOCK_REALTIME, &now);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    fprintf(trace, "%lld %lld main %s\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
            (long long)spent.tv_sec * 1000000000LL + spent.tv_nsec, phase);
    fflush(trace);
}

static int DrawQuad = 0;
static int Width = 800, Height = 600;

/* A 256 x 256 picture with varying colour and alpha, drawn stretched over the logical screen. */
static void MakeTexture(void)
{
    static unsigned char pixels[256 * 256 * 4];
    for (int i = 0; i < 256 * 256; ++i)
    {
        pixels[i * 4] = (unsigned char)i;
        pixels[i * 4 + 1] = (unsigned char)(i >> 8);
        pixels[i * 4 + 2] = (unsigned char)(i * 7);
        pixels[i * 4 + 3] = (unsigned char)(128 + (i & 127));
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
}

static void ClearAndSwap(SDL_Window* window)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (DrawQuad)
    {
        glColor4f(1.0f, 0.9f, 0.8f, 0.9f);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(800.0f, 0.0f, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(800.0f, 600.0f, 0.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(0.0f, 600.0f, 0.0f);
        glEnd();
    }
    SDL_GL_SwapWindow(window);
}

int main(int argc, char** argv)
{
    Mark("process start and libraries");
    const long frames = argc > 1 ? strtol(argv[1], NULL, 10) : 0;
    DrawQuad = argc > 2 && strcmp(argv[2], "quad") == 0;
    if (argc > 3 && (sscanf(argv[3], "%dx%d", &Width, &Height) != 2 || Width <= 0 || Height <= 0))
    {
        fprintf(stderr, "size %s is not WxH\n", argv[3]);
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    Mark("video");
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    /* No profile and no version: the plain legacy context the games ask for. */
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width,
                                          Height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window != NULL ? SDL_GL_CreateContext(window) : NULL;
    if (context == NULL)
    {
        fprintf(stderr, "window or context: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Mark("window and context");
    SDL_GL_SetSwapInterval(1);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glViewport(0, 0, Width, Height);
    if (DrawQuad)
        MakeTexture();
    Mark("renderer");

    ClearAndSwap(window);
    if (frames > 0)
    {
        const double start = Seconds();
        const double processStart = ProcessSeconds();
        long frame = 0;
        int quit = 0;
        for (; frame < frames && !quit; ++frame)
        {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                quit |= event.type == SDL_QUIT;
            ClearAndSwap(window);
        }
        /* The last swap is only queued until the pipeline drains; finish it inside the timing. */
        glFinish();
        printf("%.3f\t%.3f\n", (Seconds() - start) * 1e6 / (double)frame,
               (ProcessSeconds() - processStart) * 1e6 / (double)frame);
    }

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
