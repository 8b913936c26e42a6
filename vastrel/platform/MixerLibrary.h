#pragma once

#include <SDL_mixer.h>

#include <string>

namespace Engine
{

// The calls of SDL2_mixer the audio device makes.
struct MixerCalls
{
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
};

// Where the audio device finds SDL2_mixer. On Linux the library is opened at run time, on a thread
// of its own started as the program starts: linked in, it and the codec libraries it brings (about
// twenty) were loaded and initialised before main, 10 to 15 ms of every start-up on the thread
// that then makes the window; opened beside the window's creation they cost that thread nothing.
// Elsewhere (Windows, the page) the library is linked and the calls are its own.
class MixerLibrary
{
public:
    // Starts opening the library; later calls do nothing. Called as early as possible.
    static void Preload();
    // The calls, once the library is open (waiting for it); null when it cannot be opened, and
    // then the reason is in Error().
    static const MixerCalls* Get();
    static const std::string& Error();
};

} // namespace Engine
