#pragma once

#include "Track.h"

namespace Engine
{

// A streamed track, opened from its file and read while it plays.
class Music : public Track
{
public:
    Music(const std::string& name, const std::string& path);
    ~Music() override;

protected:
    void FreeData() override;
    void OpenData() override;
};

} // namespace Engine
