/*
 * Stands in for the real graphics device and turns calls into lists that tests inspect. Colour,
 * switches and transforms change the current state, and drawing a quad copies that state into the
 * record, so later changes don't alter quads already drawn. The constructor installs the object as
 * the current device and the destructor leaves none installed.
 */
#include "RecordingDevice.h"

#include <cmath>
#include <cstring>

namespace TestSupport
{

float RecordingDevice::Quad::ScreenX() const
{
    return transform[0] * x + transform[4] * y + transform[12];
}

float RecordingDevice::Quad::ScreenY() const
{
    return transform[1] * x + transform[5] * y + transform[13];
}

RecordingDevice::RecordingDevice()
{
    Engine::GraphicsDevice::SetCurrent(this);
}

RecordingDevice::~RecordingDevice()
{
    Engine::GraphicsDevice::SetCurrent(nullptr);
}

// Ids count up from 1 in order of creation, so a test can tell which upload came first. The pixels
// are copied, and a format other than the two named is taken as 3 bytes per pixel.
std::uint32_t RecordingDevice::CreateTexture(std::uint32_t format, int width, int height, const void* pixels)
{
    const int bytes = format == Engine::FormatRGBA ? 4 : format == Engine::FormatAlpha ? 1 : 3;
    const std::size_t size = static_cast<std::size_t>(width) * height * bytes;
    Upload upload{NextId++, format, width, height, std::vector<std::uint8_t>(size)};
    std::memcpy(upload.pixels.data(), pixels, size);
    Uploads.push_back(upload);
    return upload.id;
}

// Reading the error clears it, so one pending error is seen by a single caller however many ask.
std::uint32_t RecordingDevice::GetError()
{
    ++ErrorQuestions;
    const std::uint32_t error = PendingError;
    PendingError = 0;
    return error;
}

void RecordingDevice::DrawQuad(float x, float y, float w, float h, const Engine::TexCoords& coords)
{
    Quads.push_back({x, y, w, h, coords, CurrentColor, Texturing, Blending, Transforms.back()});
}

void RecordingDevice::PushTransform()
{
    Transforms.push_back(Transforms.back());
}

void RecordingDevice::PopTransform()
{
    // A pop without its push is a drawing fault the tests look for; the base transform stays.
    if (Transforms.size() > 1)
        Transforms.pop_back();
}

void RecordingDevice::Translate(float x, float y)
{
    Multiply(Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1});
}

void RecordingDevice::Rotate(float degrees)
{
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Multiply(Matrix{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

void RecordingDevice::Scale(float x, float y)
{
    Multiply(Matrix{x, 0, 0, 0, 0, y, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

void RecordingDevice::GetTransform(float matrix[16])
{
    std::memcpy(matrix, Transforms.back().data(), sizeof(float) * 16);
}

// Puts the new step to the right of the current matrix, so the latest call acts on a point first.
// Translate(10, 0) then Scale(2, 2) takes x = 3 to 2 * 3 + 10 = 16.
void RecordingDevice::Multiply(const Matrix& by)
{
    const Matrix current = Transforms.back();
    Matrix product{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                product[column * 4 + row] += current[k * 4 + row] * by[column * 4 + k];
    Transforms.back() = product;
}

} // namespace TestSupport
