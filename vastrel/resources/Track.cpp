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
        Log.Error("Track '" + Name + "' already loaded '" + Path + "'!");
        Assert(false);
        return;
    }
    OpenData();
    if (AudioHandle == 0)
    {
        const int code = AudioDevice::ErrorGetCode();
        Log.Error("Cann't load track from file '" + Path + "', error code" + std::to_string(code) + "!");
        Assert(false);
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
