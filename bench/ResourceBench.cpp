// Start-up cost of the resource catalogues: the three catalogues of the working folder read as the
// start-up routine reads them, with the silent audio driver; once with a graphics device that takes
// the decoded pixels without a GL context (parsing, decoding and audio loading only), once with
// the real upload into OpenGL textures.
#include "app/WindowClass.h"
#include "frame/GraphicsDevice.h"
#include "frame/Log.h"
#include "platform/SdlPlatform.h"
#include "resources/ResourceManagerClass.h"
#include "resources/SoundClass.h"

#include <GL/gl.h>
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
    void SetColor(const Engine::ColorF&) override {}
    void SetTexturing(bool) override {}
    void SetBlending(bool) override {}
    void PushTransform() override {}
    void PopTransform() override {}
    void Translate(float, float) override {}
    void Rotate(float) override {}
    void Scale(float, float) override {}
    void GetTransform(float matrix[16]) override
    {
        for (int i = 0; i < 16; ++i)
            matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    }
    void ClearViewport(const Engine::ColorF&) override {}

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

// A window grown past one and a half times the picture, and back: every texture and font image
// decoded again at the other density (the pause a player sees once at the crossing).
void SwitchDensity(benchmark::State& state)
{
    if (chdir(VASTREL_RUN_DIR) != 0)
    {
        state.SkipWithError("no working folder");
        return;
    }
    DiscardingDevice device;
    Engine::GraphicsDevice::SetCurrent(&device);
    {
        Engine::ResourceManagerClass manager;
        manager.LoadTextures("Textures.xml");
        manager.LoadTextures("Textures/Labels.xml");
        manager.LoadFonts("Fonts.xml");
        for (auto _ : state)
        {
            manager.SetDensity(2);
            manager.SetDensity(1);
        }
    }
    Engine::GraphicsDevice::SetCurrent(nullptr);
}
BENCHMARK(SwitchDensity)->Unit(benchmark::kMillisecond);

// The same with the real upload into OpenGL textures, in a hidden window (needs a display).
void LoadCataloguesIntoOpenGL(benchmark::State& state)
{
    if (chdir(VASTREL_RUN_DIR) != 0)
    {
        state.SkipWithError("no working folder");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::SdlPlatform platform;
    Engine::WindowClass window(platform);
    if (!window.Create())
    {
        state.SkipWithError("no display");
        return;
    }
    Engine::Window = &window;
    Engine::SoundClass sound;
    sound.Init();
    for (auto _ : state)
    {
        Engine::ResourceManagerClass manager;
        manager.LoadTracks("Tracks.xml");
        manager.LoadTextures("Textures.xml");
        manager.LoadFonts("Fonts.xml");
        glFinish();
    }
    Engine::Window = nullptr;
}
BENCHMARK(LoadCataloguesIntoOpenGL)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
