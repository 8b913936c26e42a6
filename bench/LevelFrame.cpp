// Frame cost of the rotation puzzle's level screen with many blocks falling, on a real window and
// GL context. The program is put together as the start-up routine does it (window, renderer,
// sound, widget file, resource catalogues, game screens), then the game screen is opened on level
// "01" with every tutorial hint already seen, and its board is replaced by the busy board of
// BusyBoard.h, filled again whenever it empties, so that no level-complete hint ever freezes it.
//
// Each frame is what the message loop does: take every pending event, run the update (a fixed
// 1/60 s, so that every run animates the same frames) and draw the frame with its swap.
//
// Usage (in a copy of the working folder, which receives Log.html and Player.xml):
//   bench_level_frame FRAMES           prints the mean frame cost in microseconds (wall-clock, and
//                                      processor time of all the process's threads) and the mean
//                                      number of falling blocks per frame, tab-separated
//   bench_level_frame FRAMES undrawn   the same frames with the screens' drawing left out (events,
//                                      update, clear and swap): what the frame costs besides
//                                      rasterising the screen
//   bench_level_frame FRAMES drawn|undrawn WxH
//                                      the same in a window of W x H, the screen scaled into it
#include "BusyBoard.h"
#include "app/ApplicationClass.h"
#include "app/WindowClass.h"
#include "frame/Log.h"
#include "frame/Math.h"
#include "frame/PlatformEvent.h"
#include "game/GameWidget.h"
#include "platform/SdlPlatform.h"
#include "program/Startup.h"
#include "widgets/WidgetManagerClass.h"

#include <GL/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Engine;

namespace
{

void Shutdown()
{
    DestroyObjects();
    if (Window != nullptr && Window->HasHandle())
        Window->Destroy();
    delete Window;
    Window = nullptr;
}

// Processor time of the whole process (the driver's rasteriser threads included), in seconds.
double ProcessSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

} // namespace

int main(int argc, char** argv)
{
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    const bool drawn = !(argc > 2 && std::string(argv[2]) == "undrawn");
    int width = 800, height = 600;
    if (argc > 3 && (std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0))
    {
        std::fprintf(stderr, "size %s is not WxH\n", argv[3]);
        return 1;
    }
    SdlPlatform platform;
    SeedRandom(1);
    Log.Open("Log.html");

    Window = new WindowClass(platform);
    if (!Window->Create())
    {
        std::fprintf(stderr, "no window or GL context\n");
        delete Window;
        return 1;
    }
    CreateObjects(platform);
    PushWidget("main", false);
    Window->SetPreferredSize(width, height, false);
    Window->Show(800, 600, false);

    auto* screen = dynamic_cast<Game::GameWidget*>(FindWidget("main::game"));
    if (screen == nullptr)
    {
        std::fprintf(stderr, "the widget file has no game screen\n");
        Shutdown();
        return 1;
    }
    Game::PlayerProgress& progress = screen->GetProgress();
    progress.FirstRun = progress.FirstLost = progress.FirstMinusScore = false;
    progress.FirstPlate = progress.FirstMouse = false;
    progress.LevelIndex = 0;
    screen->HandleMessage(WidgetMessage("Replay"));
    Game::Board& board = screen->GetBoard();
    FillBusyBoard(board);

    OpenGLClass* renderer = Window->GetRenderer();
    if (drawn)
        renderer->SetDrawCallback([] { Application->Draw(); });
    auto frame = [&]
    {
        PlatformEvent event;
        while (platform.PollEvent(event))
            Window->WindowProc(event);
        Application->Update(1.0f / 60.0f);
        renderer->DrawFrame();
        if (board.IsSettled() && board.EffectsDone())
            FillBusyBoard(board);
    };

    // The first frames upload nothing new but warm the driver's caches; they are not counted.
    for (int i = 0; i < 30; ++i)
        frame();
    glFinish();
    double falling = 0;
    const auto start = std::chrono::steady_clock::now();
    const double processStart = ProcessSeconds();
    for (long i = 0; i < frames && !Window->IsQuit(); ++i)
    {
        frame();
        for (const auto& block : board.GetBlocks())
            falling += block->State == Game::BlockState::Falling;
    }
    glFinish();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    const double processSpent = (ProcessSeconds() - processStart) * 1e6;
    std::printf("%.3f\t%.3f\t%.1f\n", spent.count() / double(frames), processSpent / double(frames),
                falling / double(frames));

    Shutdown();
    return 0;
}
