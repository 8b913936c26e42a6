#pragma once

#include "resources/GraphicsDevice.h"

#include <cstdint>
#include <vector>

namespace TestSupport
{

// A graphics device that records what textures and fonts ask of it; installed for its lifetime.
class RecordingDevice : public Engine::GraphicsDevice
{
public:
    struct Upload
    {
        std::uint32_t id;
        std::uint32_t format;
        int width;
        int height;
        std::vector<std::uint8_t> pixels;
    };
    struct Quad
    {
        float x, y, w, h;
        Engine::TexCoords coords;
    };

    RecordingDevice();
    ~RecordingDevice() override;

    bool IsNonPowerOfTwoSupported() override { return NonPowerOfTwo; }
    std::uint32_t CreateTexture(std::uint32_t format, int width, int height, const void* pixels) override;
    std::uint32_t GetError() override;
    void BindTexture(std::uint32_t id) override { Bound.push_back(id); }
    void DeleteTexture(std::uint32_t id) override { Deleted.push_back(id); }
    void DrawQuad(float x, float y, float w, float h, const Engine::TexCoords& coords) override
    {
        Quads.push_back({x, y, w, h, coords});
    }

    bool NonPowerOfTwo = true;
    std::uint32_t PendingError = 0; // returned once by the next GetError
    std::vector<Upload> Uploads;
    std::vector<std::uint32_t> Bound;
    std::vector<std::uint32_t> Deleted;
    std::vector<Quad> Quads;

private:
    std::uint32_t NextId = 1;
};

} // namespace TestSupport
