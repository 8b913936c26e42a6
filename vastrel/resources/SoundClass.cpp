/*
 * Passes volume, pause and resume calls to the audio device, and remembers whether Init opened it,
 * so that the destructor closes only a device that was opened.
 */
#include "SoundClass.h"

#include "frame/Math.h"
#include "platform/AudioDevice.h"

namespace Engine
{

SoundClass* Sound = nullptr;

SoundClass::SoundClass() : MessageBox(AudioDevice::ShowMessageBox) {}

SoundClass::~SoundClass()
{
    if (Initialised)
        AudioDevice::Free();
}

void SoundClass::SetMessageBox(MessageBoxFunction messageBox)
{
    // An empty function falls back to the platform's box, so Init has something to call.
    MessageBox = messageBox ? std::move(messageBox) : MessageBoxFunction(AudioDevice::ShowMessageBox);
}

void SoundClass::Init()
{
    Initialised = AudioDevice::Init(44100);
    if (Initialised)
    {
        SetSampleVolume(SampleVolume);
        SetStreamVolume(StreamVolume);
    }
    else
    {
        MessageBox("Initializing", "Unable to initialize sound system!");
    }
}

void SoundClass::SetSampleVolume(float volume)
{
    // Rounded to the device's whole steps: 0.5 becomes 5000.
    AudioDevice::SetConfig(AudioDevice::ConfigSampleVolume, Round(volume * 10000.0f));
}

void SoundClass::SetStreamVolume(float volume)
{
    AudioDevice::SetConfig(AudioDevice::ConfigStreamVolume, Round(volume * 10000.0f));
}

void SoundClass::PauseOutput()
{
    AudioDevice::Pause();
}

void SoundClass::StartOutput()
{
    AudioDevice::Start();
}

} // namespace Engine
