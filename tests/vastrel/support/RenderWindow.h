#pragma once

#include "app/WindowClass.h"
#include "platform/SdlPlatform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport
{

// One 800 x 600 frame read back from the renderer: RGBA, bottom row first, as OpenGL reads it.
struct FramePixels
{
    static constexpr int Width = 800;
    static constexpr int Height = 600;
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(Width * Height * 4);

    const std::uint8_t* At(int x, int y) const
    {
        return &rgba[(static_cast<std::size_t>(y) * Width + x) * 4];
    }
    // Writes the frame as an opaque PNG, top row first; creates the folder when missing.
    void Save(const std::string& folder, const std::string& name) const;
};

// A hidden window with its renderer set to the 800 x 600 logical screen, installed as the
// program's window for its lifetime, so that the engine's drawing functions draw into it.
class RenderWindow
{
public:
    RenderWindow();
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    bool IsOpen() const { return Open; }
    Engine::OpenGLClass& Renderer() { return *Window.GetRenderer(); }
    // Runs one frame of the renderer with the drawing, reads it back before the swap.
    FramePixels Draw(const std::function<void()>& drawing);

private:
    Engine::SdlPlatform Platform;
    Engine::WindowClass Window;
    bool Open = false;
};

} // namespace TestSupport
