// The resource catalogues and a font description. The input holds four files separated by NUL
// bytes: the track catalogue, the texture catalogue, the font catalogue and "Font.xml", a font
// description a catalogue may name. They are loaded in the program's order in the scratch folder
// (the working directory), beside the images, the sound and the fonts of FuzzAssets; then every
// texture and font is used as the screens use them: hit tests, binding, drawing, measuring.
#include "FuzzAssets.h"
#include "FuzzFolder.h"
#include "RecordingDevice.h"
#include "platform/AudioDevice.h"
#include "resources/ResourceManagerClass.h"

#include <cstdlib>
#include <unistd.h>

namespace
{

TestSupport::RecordingDevice* Device = nullptr;

void Exercise(const Engine::ResourceManagerClass& resources)
{
    for (const auto& [name, texture] : resources.Textures())
    {
        for (int y = -1; y <= texture->GetHeight(); y += 3)
            for (int x = -1; x <= texture->GetWidth(); x += 3)
                static_cast<void>(texture->IsTransparent(x, y));
        if (texture->IsUploaded())
        {
            texture->Bind();
            texture->Draw(2, 3);
        }
    }
    const Engine::WideString text = Engine::ToWide("AVa Поворот «ok» — x\x7f");
    for (const auto& [name, font] : resources.Fonts())
    {
        static_cast<void>(font->Measure(text));
        font->SetKerning(true);
        static_cast<void>(font->Measure(text));
        if (font->GetTexture() != nullptr && font->GetTexture()->IsUploaded())
        {
            font->Bind();
            font->Draw(text, 5, 7);
        }
        static_cast<void>(font->FindChar(0x41F));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::WriteAssets({"Small", "Font"}); // "Font.xml" is the fuzzed description of "Font.png"
    if (chdir(Fuzz::FuzzFolder::Path().c_str()) != 0)
        std::abort();
    Device = new TestSupport::RecordingDevice();
    // Tracks decode for real on SDL's silent driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::AudioDevice::Init(44100);
    std::atexit([] { Engine::AudioDevice::Free(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::FuzzFolder::Write("Tracks.xml", Fuzz::Part(data, size, 0, 4));
    Fuzz::FuzzFolder::Write("Textures.xml", Fuzz::Part(data, size, 1, 4));
    Fuzz::FuzzFolder::Write("Fonts.xml", Fuzz::Part(data, size, 2, 4));
    Fuzz::FuzzFolder::Write("Font.xml", Fuzz::Part(data, size, 3, 4));

    {
        Engine::ResourceManagerClass resources;
        Engine::ResourceManager = &resources;
        resources.LoadTracks("Tracks.xml");
        resources.LoadTextures("Textures.xml");
        resources.LoadFonts("Fonts.xml");
        Exercise(resources);
        Engine::ResourceManager = nullptr;
    }
    // Every track released its audio data with the manager.
    if (Engine::AudioDevice::HandleCount() != 0)
        std::abort();
    Device->Uploads.clear();
    Device->Bound.clear();
    Device->Deleted.clear();
    Device->Quads.clear();
    return 0;
}
