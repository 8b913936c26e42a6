#pragma once

#include "frame/GraphicsDevice.h"

#include <array>
#include <cstdint>
#include <vector>

namespace TestSupport
{

// A graphics device that records what textures, fonts, the renderer and the screens ask of it;
// installed for its lifetime. It keeps the transform stack itself, so each recorded quad carries
// the colour, texturing, blending and model-view matrix it was drawn with.
class RecordingDevice : public Engine::GraphicsDevice
{
public:
    using Matrix = std::array<float, 16>; // column-major, as OpenGL keeps it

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
        Engine::ColorF color;
        bool textured;
        bool blended;
        Matrix transform;
        // Where the quad's corner (x, y) lands under its transform.
        float ScreenX() const;
        float ScreenY() const;
    };

    RecordingDevice();
    ~RecordingDevice() override;

    bool IsNonPowerOfTwoSupported() override { return NonPowerOfTwo; }
    std::uint32_t CreateTexture(std::uint32_t format, int width, int height, const void* pixels) override;
    std::uint32_t GetError() override;
    void BindTexture(std::uint32_t id) override { Bound.push_back(id); }
    void DeleteTexture(std::uint32_t id) override { Deleted.push_back(id); }
    void DrawQuad(float x, float y, float w, float h, const Engine::TexCoords& coords) override;
    void SetColor(const Engine::ColorF& color) override { CurrentColor = color; }
    void SetTexturing(bool on) override { Texturing = on; }
    void SetBlending(bool on) override { Blending = on; }
    void PushTransform() override;
    void PopTransform() override;
    void Translate(float x, float y) override;
    void Rotate(float degrees) override;
    void Scale(float x, float y) override;
    void GetTransform(float matrix[16]) override;
    void ClearViewport(const Engine::ColorF& color) override { Clears.push_back(color); }

    // The transform pushes not yet popped.
    std::size_t TransformDepth() const { return Transforms.size() - 1; }

    bool NonPowerOfTwo = true;
    std::uint32_t PendingError = 0; // returned once by the next GetError
    int ErrorQuestions = 0;         // calls of GetError
    std::vector<Upload> Uploads;
    std::vector<std::uint32_t> Bound;
    std::vector<std::uint32_t> Deleted;
    std::vector<Quad> Quads;
    std::vector<Engine::ColorF> Clears;
    Engine::ColorF CurrentColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool Texturing = true;
    bool Blending = true;

private:
    void Multiply(const Matrix& by);

    std::uint32_t NextId = 1;
    std::vector<Matrix> Transforms{Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
};

} // namespace TestSupport
