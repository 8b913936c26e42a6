/*
 * Opens and frees a track's audio as a stream.
 */
#include "Music.h"

#include "platform/AudioDevice.h"

namespace Engine
{

Music::Music(const std::string& name, const std::string& path) : Track(name, path)
{
    Kind = 1;
}

Music::~Music()
{
    // Virtual calls made from Track's destructor would no longer reach this FreeData.
    Unload();
}

void Music::FreeData()
{
    AudioDevice::StreamFree(AudioHandle);
}

void Music::OpenData()
{
    AudioHandle = AudioDevice::StreamCreateFile(Path);
}

} // namespace Engine
