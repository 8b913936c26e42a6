#pragma once

#include <cstdint>
#include <string>

namespace Engine
{

// The audio device on SDL2_mixer, with the calls, handles and error numbers of the audio library
// the game was first made with. Handles are small non-zero numbers; 0 means failure, and
// ErrorGetCode then tells why.
class AudioDevice
{
public:
    // Error numbers the program meets.
    static constexpr int ErrorOk = 0;
    static constexpr int ErrorFileOpen = 2;    // the file cannot be opened
    static constexpr int ErrorHandle = 5;      // an unknown handle
    static constexpr int ErrorInit = 8;        // the device is not initialised
    static constexpr int ErrorFileFormat = 41; // the file's format is not supported
    static constexpr int ErrorUnknown = -1;

    // Global volume settings, 0 to 10000.
    static constexpr int ConfigSampleVolume = 4;
    static constexpr int ConfigStreamVolume = 5;

    // Opens the default output device at the given rate; false when none can be opened.
    static bool Init(int frequency);
    // Frees every stream and sample still held and closes the device.
    static void Free();
    static bool IsInitialised();

    static std::uint32_t StreamCreateFile(const std::string& path);
    static bool StreamFree(std::uint32_t handle);
    static std::uint32_t SampleLoad(const std::string& path, int maxPlaybacks);
    static bool SampleFree(std::uint32_t handle);

    static bool SetConfig(int option, int value);
    static int GetConfig(int option);
    // Pauses and resumes every channel and the music.
    static bool Pause();
    static bool Start();
    static bool IsPaused();
    // Streams and samples currently held.
    static int HandleCount();

    // The error number of the last call.
    static int ErrorGetCode();

    // A modal information box without owner; standard error where no box can be shown.
    static void ShowMessageBox(const std::string& caption, const std::string& text);
};

} // namespace Engine
