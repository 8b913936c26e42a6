#include "RecordingDevice.h"

#include <cstring>

namespace TestSupport
{

RecordingDevice::RecordingDevice()
{
    Engine::GraphicsDevice::SetCurrent(this);
}

RecordingDevice::~RecordingDevice()
{
    Engine::GraphicsDevice::SetCurrent(nullptr);
}

std::uint32_t RecordingDevice::CreateTexture(std::uint32_t format, int width, int height, const void* pixels)
{
    const int bytes = format == Engine::FormatRGBA ? 4 : format == Engine::FormatAlpha ? 1 : 3;
    const std::size_t size = static_cast<std::size_t>(width) * height * bytes;
    Upload upload{NextId++, format, width, height, std::vector<std::uint8_t>(size)};
    std::memcpy(upload.pixels.data(), pixels, size);
    Uploads.push_back(upload);
    return upload.id;
}

std::uint32_t RecordingDevice::GetError()
{
    const std::uint32_t error = PendingError;
    PendingError = 0;
    return error;
}

} // namespace TestSupport
