// Start-up cost of the resource catalogues: the three catalogues of the working folder read as the
// start-up routine reads them, with the silent audio driver and a graphics device that takes the
// decoded pixels without a GL context (so the figure is parsing, decoding and audio loading; the
// upload into the driver comes on top).
#include "frame/Log.h"
#include "resources/GraphicsDevice.h"
#include "resources/ResourceManagerClass.h"
#include "resources/SoundClass.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

namespace
{

class DiscardingDevice : public Engine::GraphicsDevice
{
public:
    bool IsNonPowerOfTwoSupported() override { return true; }
    std::uint32_t CreateTexture(std::uint32_t, int, int, const void* pixels) override
    {
        benchmark::DoNotOptimize(pixels);
        return ++Next;
    }
    std::uint32_t GetError() override { return 0; }
    void BindTexture(std::uint32_t) override {}
    void DeleteTexture(std::uint32_t) override {}
    void DrawQuad(float, float, float, float, const Engine::TexCoords&) override {}

private:
    std::uint32_t Next = 0;
};

void LoadCatalogues(benchmark::State& state)
{
    if (chdir(VASTREL_RUN_DIR) != 0)
    {
        state.SkipWithError("no working folder");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DiscardingDevice device;
    Engine::GraphicsDevice::SetCurrent(&device);
    Engine::SoundClass sound;
    sound.Init();
    for (auto _ : state)
    {
        Engine::ResourceManagerClass manager;
        manager.LoadTracks("Tracks.xml");
        manager.LoadTextures("Textures.xml");
        manager.LoadFonts("Fonts.xml");
        benchmark::DoNotOptimize(manager.Fonts().size());
    }
    Engine::GraphicsDevice::SetCurrent(nullptr);
}
BENCHMARK(LoadCatalogues)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
