/*
 * Opens and frees audio data through the derived class's OpenData and FreeData. A handle of zero
 * means nothing is held, so Load reports a second opening and a repeated Unload does nothing.
 */
#include "Track.h"

#include "frame/Log.h"
#include "platform/AudioDevice.h"

namespace Engine
{

Track::Track(const std::string& name, const std::string& path) : Path(path), Name(name) {}

Track::~Track() = default;

void Track::Load()
{
    if (AudioHandle != 0)
    {
        LogFailure("Track '" + Name + "' already loaded '" + Path + "'!");
        return;
    }
    OpenData();
    if (AudioHandle == 0)
    {
        const int code = AudioDevice::ErrorGetCode();
        LogFailure("Cann't load track from file '" + Path + "', error code" + std::to_string(code) + "!");
    }
}

void Track::Unload()
{
    if (AudioHandle != 0)
    {
        FreeData();
        AudioHandle = 0;
    }
}

} // namespace Engine
