/*
 * Fills a table of SDL2_mixer function pointers once and hands it to the audio device. With
 * VASTREL_MIXER_AT_RUN_TIME defined, a separate thread opens the shared library and looks each
 * call up by name, and Get and Error wait for it to finish. Otherwise the table takes the
 * addresses of the linked functions on first use. Either way the result is an Opened that does not
 * change afterwards.
 */
#include "MixerLibrary.h"

#ifdef VASTREL_MIXER_AT_RUN_TIME
#include <dlfcn.h>
#include <future>
#include <mutex>
#include <type_traits>
#endif

namespace Engine
{

namespace
{

struct Opened
{
    MixerCalls Calls;
    bool Complete = false;
    std::string Error;
};

#ifdef VASTREL_MIXER_AT_RUN_TIME

// The library stays open until the process ends: its threads and callbacks may run until then.
Opened Open()
{
    Opened opened;
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails this call and not a
    // later one during play.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        // dlerror may return null, which a std::string must not be built from.
        const char* reason = dlerror();
        opened.Error = reason != nullptr ? reason : "SDL2_mixer cannot be opened";
        return opened;
    }
    const char* missing = nullptr;
    auto find = [library, &missing](auto& call, const char* name)
    {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
        // Only the first missing name is kept for the message; the search goes on regardless.
        if (call == nullptr && missing == nullptr)
            missing = name;
    };
    MixerCalls& calls = opened.Calls;
    find(calls.OpenAudio, "Mix_OpenAudio");
    find(calls.CloseAudio, "Mix_CloseAudio");
    find(calls.Volume, "Mix_Volume");
    find(calls.VolumeMusic, "Mix_VolumeMusic");
    find(calls.HaltChannel, "Mix_HaltChannel");
    find(calls.HaltMusic, "Mix_HaltMusic");
    find(calls.LoadMUS, "Mix_LoadMUS");
    find(calls.FreeMusic, "Mix_FreeMusic");
    find(calls.LoadWAV, "Mix_LoadWAV");
    find(calls.FreeChunk, "Mix_FreeChunk");
    find(calls.Pause, "Mix_Pause");
    find(calls.PauseMusic, "Mix_PauseMusic");
    find(calls.Resume, "Mix_Resume");
    find(calls.ResumeMusic, "Mix_ResumeMusic");
    if (missing != nullptr)
        opened.Error = std::string("SDL2_mixer has no ") + missing;
    // All or nothing: one missing call makes Get return null, so its callers need not test single
    // pointers.
    opened.Complete = missing == nullptr;
    return opened;
}

std::once_flag Started;
std::shared_future<Opened> Opening;

const Opened& Library()
{
    // Starts the opening if nobody has yet, so that Opening is valid before get() waits on it.
    MixerLibrary::Preload();
    return Opening.get();
}

#else

const Opened& Library()
{
    static const Opened linked = []
    {
        Opened opened;
        // By name: several calls share a type, so an order slip would compile.
        MixerCalls& calls = opened.Calls;
        calls.OpenAudio = &Mix_OpenAudio;
        calls.CloseAudio = &Mix_CloseAudio;
        calls.Volume = &Mix_Volume;
        calls.VolumeMusic = &Mix_VolumeMusic;
        calls.HaltChannel = &Mix_HaltChannel;
        calls.HaltMusic = &Mix_HaltMusic;
        calls.LoadMUS = &Mix_LoadMUS;
        calls.FreeMusic = &Mix_FreeMusic;
        calls.LoadWAV = &Mix_LoadWAV;
        calls.FreeChunk = &Mix_FreeChunk;
        calls.Pause = &Mix_Pause;
        calls.PauseMusic = &Mix_PauseMusic;
        calls.Resume = &Mix_Resume;
        calls.ResumeMusic = &Mix_ResumeMusic;
        opened.Complete = true;
        return opened;
    }();
    return linked;
}

#endif

} // namespace

void MixerLibrary::Preload()
{
#ifdef VASTREL_MIXER_AT_RUN_TIME
    // call_once also makes a second caller wait until Opening is assigned. The future is shared
    // because get() is called on it repeatedly.
    std::call_once(Started, [] { Opening = std::async(std::launch::async, Open).share(); });
#endif
}

const MixerCalls* MixerLibrary::Get()
{
    const Opened& library = Library();
    return library.Complete ? &library.Calls : nullptr;
}

const std::string& MixerLibrary::Error()
{
    return Library().Error;
}

} // namespace Engine
