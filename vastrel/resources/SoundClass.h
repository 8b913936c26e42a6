#pragma once

#include <functional>
#include <string>

namespace Engine
{

// The sound system: opens the audio device once the main window exists, sets the two global
// volumes, pauses and resumes all output with the window's focus, and closes the device at exit
// (after the resource manager has released its tracks).
class SoundClass
{
public:
    using MessageBoxFunction = std::function<void(const std::string& caption, const std::string& text)>;

    SoundClass();
    ~SoundClass();
    SoundClass(const SoundClass&) = delete;
    SoundClass& operator=(const SoundClass&) = delete;

    // Opens the default device at 44100 Hz. Without one, shows "Unable to initialize sound
    // system!" once and the program goes on silently.
    void Init();
    // Global volumes from 0 to 1, kept by the device on a scale of 0 to 10000.
    void SetSampleVolume(float volume);
    void SetStreamVolume(float volume);
    // Called on focus loss and gain; harmless when Init failed.
    void PauseOutput();
    void StartOutput();

    bool IsInitialised() const { return Initialised; }
    // What shows the start-up message; the platform's box by default.
    void SetMessageBox(MessageBoxFunction messageBox);

private:
    bool Initialised = false;
    float StreamVolume = 0.75f;
    float SampleVolume = 0.5f;
    MessageBoxFunction MessageBox;
};

// The program's one sound system, created and destroyed by the start-up routine; null otherwise.
extern SoundClass* Sound;

} // namespace Engine
