#include "Sample.h"

#include "platform/AudioDevice.h"

namespace Engine
{

namespace
{

// How many playbacks of one sample may sound at once.
constexpr int MaxPlaybacks = 255;

} // namespace

Sample::Sample(const std::string& name, const std::string& path) : Track(name, path)
{
    Kind = 2;
}

Sample::~Sample()
{
    Unload();
}

void Sample::FreeData()
{
    AudioDevice::SampleFree(AudioHandle);
}

void Sample::OpenData()
{
    AudioHandle = AudioDevice::SampleLoad(Path, MaxPlaybacks);
}

} // namespace Engine
