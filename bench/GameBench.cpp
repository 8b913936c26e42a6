// Cost of the physics puzzle's update handler next to a bare Box2D step of the same world, and
// the memory that a thousand thrown boxes take.
#include "Program.h"
#include "Resources.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace
{

// A room after it has settled for two seconds, with the headless engine bound.
void StartRoom(int room)
{
    if (Engine == nullptr)
        BindEngine(ZV_INIT_HEADLESS);
    LevelNumber = room - 1;
    NextLevel();
    for (int i = 0; i < 50; ++i)
        OnUpdate(0, 0, 0);
}

void GameUpdateHandler(benchmark::State& state)
{
    StartRoom(int(state.range(0)));
    // A rope at the ball, in both benchmarks, so that both step the same world.
    Ropes->AddRope(Level->Walls[1], Player->Body, Player->Body->GetPosition() + b2Vec2(0, 3),
                   Player->Body->GetPosition(), false);
    for (auto _ : state)
        OnUpdate(0, 0, 0);
}
// Both benchmarks take the same number of steps from the same start, so that they walk the same
// world through the same states (a world that has come to rest steps faster); Google Benchmark
// would otherwise run each for its own number of steps.
constexpr int StepsPerRun = 5000;
BENCHMARK(GameUpdateHandler)->Arg(1)->Arg(2)->Arg(3)->Iterations(StepsPerRun);

void GameBareWorldStep(benchmark::State& state)
{
    StartRoom(int(state.range(0)));
    Ropes->AddRope(Level->Walls[1], Player->Body, Player->Body->GetPosition() + b2Vec2(0, 3),
                   Player->Body->GetPosition(), false);
    for (auto _ : state)
        World->Step(0.04f, 10, 10);
}
BENCHMARK(GameBareWorldStep)->Arg(1)->Arg(2)->Arg(3)->Iterations(StepsPerRun);

// A thousand boxes thrown one per update, as fast as a player could press space; reports the
// process's peak resident memory afterwards.
void GameThousandThrownBoxes(benchmark::State& state)
{
    for (auto _ : state)
    {
        StartRoom(1);
        for (int i = 0; i < 1000; ++i)
        {
            OnMessage(ZV_WM_KEYUP, ' ', 1);
            OnUpdate(0, 0, 0);
        }
        benchmark::DoNotOptimize(World->GetBodyCount());
    }
    int enabled = 0;
    for (b2Body* body = World->GetBodyList(); body != nullptr; body = body->GetNext())
        enabled += body->IsEnabled();
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["bodies"] = World->GetBodyCount();
    state.counters["still_simulated"] = enabled;
    state.counters["peak_rss_kib"] = double(usage.ru_maxrss);
}
BENCHMARK(GameThousandThrownBoxes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
