#pragma once

#include <cstdint>
#include <string>

namespace Engine
{

// An audio track named in the track catalogue, loaded through the audio device at start-up and
// kept until shutdown. Nothing plays tracks yet; they are loaded, given a volume and released.
class Track
{
public:
    Track(const std::string& name, const std::string& path);
    virtual ~Track();
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // The catalogue's volume; stored only.
    void SetVolume(float volume) { Volume = volume; }
    // Opens the audio data once; a second load and a failed open are reported with the device's
    // error number, and the track stays as it was.
    void Load();
    // Releases the audio data if any. Derived classes call it from their destructors, while their
    // own FreeData is still the one that runs.
    void Unload();

    float GetVolume() const { return Volume; }
    std::uint32_t GetAudioHandle() const { return AudioHandle; }
    bool IsLoaded() const { return AudioHandle != 0; }
    int GetKind() const { return Kind; }
    const std::string& GetPath() const { return Path; }
    const std::string& GetName() const { return Name; }

protected:
    virtual void FreeData() = 0;
    // Creates the audio data from Path into AudioHandle, 0 on failure.
    virtual void OpenData() = 0;

    float Volume = 1.0f;
    std::uint32_t AudioHandle = 0;
    int Kind = 0;
    std::string Path;
    std::string Name;
};

} // namespace Engine
