/*
 * Plays the part of an audio library on top of SDL2_mixer, which is reached through a table of
 * function pointers from MixerLibrary. One DeviceState holds the settings, the last error number
 * and two maps from handles to mixer objects. Init must succeed before anything can be loaded,
 * paused or freed, but the volumes can be set earlier and are applied when the device opens. Calls
 * that can fail end in Fail or Succeed, which keep the error number in step with the result.
 */
#include "AudioDevice.h"
#include "MixerLibrary.h"

#include "frame/FileSystem.h"

#include <SDL.h>
#include <cstdio>
#include <map>

namespace Engine
{

namespace
{

struct DeviceState
{
    bool Initialised = false;
    bool Paused = false;
    int Error = AudioDevice::ErrorOk;
    int SampleVolume = 10000;
    int StreamVolume = 10000;
    std::uint32_t NextHandle = 1;
    std::map<std::uint32_t, Mix_Music*> Streams;
    std::map<std::uint32_t, Mix_Chunk*> Samples;
    const MixerCalls* Mixer = nullptr; // while initialised
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

// Returns false so that a caller can record the error and return in one statement. Functions that
// return a handle write Fail(...), 0: the comma drops the false and yields the 0.
bool Fail(int error)
{
    State().Error = error;
    return false;
}

bool Succeed()
{
    State().Error = AudioDevice::ErrorOk;
    return true;
}

// Tells an unreadable file from one whose content the mixer does not understand. Only a regular
// file of a sound's size goes to the mixer, which would wait on a pipe or read a device forever.
bool CanOpen(const std::string& path)
{
    FileReadResult result;
    int error = 0;
    // The limit is 256 MiB. The handle only proves that the file can be opened; the mixer opens
    // the path again itself.
    std::FILE* file = OpenDataFile(path, 256ll << 20, result, error);
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

int ToMixerVolume(int volume)
{
    if (volume < 0)
        volume = 0;
    if (volume > 10000)
        volume = 10000;
    // Adding 5000 rounds to the nearest step. With the mixer's maximum of 128, a setting of 5000
    // gives 64, 40 gives 1 and 39 gives 0, which is silence.
    return (volume * MIX_MAX_VOLUME + 5000) / 10000;
}

} // namespace

bool AudioDevice::Init(int frequency)
{
    DeviceState& state = State();
    if (state.Initialised)
        return Fail(14); // already initialised
    // This may wait until the library has finished opening.
    state.Mixer = MixerLibrary::Get();
    if (state.Mixer == nullptr)
    {
        std::fprintf(stderr, "vastrel: no sound: %s\n", MixerLibrary::Error().c_str());
        return Fail(ErrorUnknown);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Fail(ErrorUnknown);
    if (state.Mixer->OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        // SDL counts the starts of a subsystem, so this failure path gives back the one taken
        // above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(ErrorUnknown);
    }
    state.Initialised = true;
    state.Paused = false;
    // Volumes set before Init were only stored, so they reach the mixer here. Channel -1 means all
    // channels.
    state.Mixer->Volume(-1, ToMixerVolume(state.SampleVolume));
    state.Mixer->VolumeMusic(ToMixerVolume(state.StreamVolume));
    return Succeed();
}

void AudioDevice::Free()
{
    DeviceState& state = State();
    if (!state.Initialised)
    {
        Fail(ErrorInit);
        return;
    }
    // Playback stops first, so nothing is still playing when its data is freed. The sounds in turn
    // go before CloseAudio, while the mixer is still open.
    state.Mixer->HaltChannel(-1);
    state.Mixer->HaltMusic();
    for (auto& stream : state.Streams)
        state.Mixer->FreeMusic(stream.second);
    for (auto& sample : state.Samples)
        state.Mixer->FreeChunk(sample.second);
    // The pointers are dead now. NextHandle keeps counting, so a handle from before a Free does
    // not come to name a sound loaded after the next Init.
    state.Streams.clear();
    state.Samples.clear();
    state.Mixer->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.Initialised = false;
    state.Paused = false;
    Succeed();
}

bool AudioDevice::IsInitialised()
{
    return State().Initialised;
}

std::uint32_t AudioDevice::StreamCreateFile(const std::string& path)
{
    DeviceState& state = State();
    if (!state.Initialised)
        return Fail(ErrorInit), 0;
    if (!CanOpen(path))
        return Fail(ErrorFileOpen), 0;
    Mix_Music* music = state.Mixer->LoadMUS(path.c_str());
    if (!music)
        return Fail(ErrorFileFormat), 0;
    // Streams and samples draw from one counter, so a stream's handle is not found among the
    // samples. It starts at 1 because 0 means failure.
    const std::uint32_t handle = state.NextHandle++;
    state.Streams[handle] = music;
    Succeed();
    return handle;
}

bool AudioDevice::StreamFree(std::uint32_t handle)
{
    DeviceState& state = State();
    const auto found = state.Streams.find(handle);
    // The maps hold entries only while the device is initialised, so a handle that is found also
    // means that Mixer is set.
    if (found == state.Streams.end())
        return Fail(state.Initialised ? ErrorHandle : ErrorInit);
    state.Mixer->FreeMusic(found->second);
    state.Streams.erase(found);
    return Succeed();
}

std::uint32_t AudioDevice::SampleLoad(const std::string& path, int maxPlaybacks)
{
    DeviceState& state = State();
    if (!state.Initialised)
        return Fail(ErrorInit), 0;
    if (maxPlaybacks < 1 || maxPlaybacks > 65535)
        return Fail(20), 0; // an illegal parameter
    if (!CanOpen(path))
        return Fail(ErrorFileOpen), 0;
    Mix_Chunk* chunk = state.Mixer->LoadWAV(path.c_str());
    if (!chunk)
        return Fail(ErrorFileFormat), 0;
    const std::uint32_t handle = state.NextHandle++;
    state.Samples[handle] = chunk;
    Succeed();
    return handle;
}

bool AudioDevice::SampleFree(std::uint32_t handle)
{
    DeviceState& state = State();
    const auto found = state.Samples.find(handle);
    if (found == state.Samples.end())
        return Fail(state.Initialised ? ErrorHandle : ErrorInit);
    state.Mixer->FreeChunk(found->second);
    state.Samples.erase(found);
    return Succeed();
}

bool AudioDevice::SetConfig(int option, int value)
{
    DeviceState& state = State();
    // The value is stored as given and clamped only on its way to the mixer: after setting 12000,
    // GetConfig returns 12000 while the mixer gets its maximum.
    if (option == ConfigSampleVolume)
        state.SampleVolume = value;
    else if (option == ConfigStreamVolume)
        state.StreamVolume = value;
    else
        return Fail(20);
    if (state.Initialised)
    {
        if (option == ConfigSampleVolume)
            state.Mixer->Volume(-1, ToMixerVolume(value));
        else
            state.Mixer->VolumeMusic(ToMixerVolume(value));
    }
    return Succeed();
}

int AudioDevice::GetConfig(int option)
{
    if (option == ConfigSampleVolume)
        return State().SampleVolume;
    if (option == ConfigStreamVolume)
        return State().StreamVolume;
    // A successful read leaves the error number as it was; only an unknown option changes it.
    Fail(20);
    return -1;
}

bool AudioDevice::Pause()
{
    DeviceState& state = State();
    if (!state.Initialised)
        return Fail(ErrorInit);
    state.Mixer->Pause(-1);
    state.Mixer->PauseMusic();
    state.Paused = true;
    return Succeed();
}

bool AudioDevice::Start()
{
    DeviceState& state = State();
    if (!state.Initialised)
        return Fail(ErrorInit);
    state.Mixer->Resume(-1);
    state.Mixer->ResumeMusic();
    state.Paused = false;
    return Succeed();
}

bool AudioDevice::IsPaused()
{
    return State().Paused;
}

int AudioDevice::HandleCount()
{
    return static_cast<int>(State().Streams.size() + State().Samples.size());
}

int AudioDevice::ErrorGetCode()
{
    return State().Error;
}

void AudioDevice::ShowMessageBox(const std::string& caption, const std::string& text)
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

} // namespace Engine
