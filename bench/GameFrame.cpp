// Frame cost of the physics puzzle's first room drawn in a real window of a given size, the engine
// scaling the 400 x 300 room into it. The engine's loop paces frames (at most 120 a second without
// vertical sync) and sleeps between them, so the figure is processor time of all the process's
// threads per frame (the software rasteriser's included), which the sleeps do not count.
//
// Usage: bench_game_frame FRAMES WxH   prints the mean processor time per frame in microseconds
#include "Program.h"
#include "Resources.h"

#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace
{

long Frames = 0;
long FramesDone = 0;
int Width = 800, Height = 600;
double ProcessStart = 0;

double ProcessSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void OnCountedRender(uint32_t message, uint32_t first, uint32_t second)
{
    OnRender(message, first, second);
    ++FramesDone;
    // The first frames size the window and warm the driver; they are not counted.
    if (FramesDone == 1)
        SDL_SetWindowSize(static_cast<SDL_Window*>(Window->Handle()), Width, Height);
    if (FramesDone == 30)
        ProcessStart = ProcessSeconds();
    if (FramesDone == 30 + Frames)
    {
        std::printf("%.3f\n", (ProcessSeconds() - ProcessStart) * 1e6 / double(Frames));
        Engine->Quit();
    }
}

} // namespace

int main(int argc, char** argv)
{
    Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 300;
    if (Frames <= 0 || (argc > 2 && (std::sscanf(argv[2], "%dx%d", &Width, &Height) != 2 || Width <= 0)))
    {
        std::fprintf(stderr, "usage: bench_game_frame FRAMES WxH\n");
        return 1;
    }
    if (!BindEngine(0))
        return 1;
    RegisterHandlers();
    Engine->SetHandler(ZV_EVENT_RENDER, OnCountedRender);
    Engine->Run(25);
    ReleaseEngine();
    return 0;
}
