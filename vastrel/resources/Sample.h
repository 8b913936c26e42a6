#pragma once

#include "Track.h"

namespace Engine
{

// A track decoded into memory at load time.
class Sample : public Track
{
public:
    Sample(const std::string& name, const std::string& path);
    ~Sample() override;

protected:
    void FreeData() override;
    void OpenData() override;
};

} // namespace Engine
