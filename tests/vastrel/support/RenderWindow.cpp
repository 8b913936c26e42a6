/*
 * Keeps a hidden engine window open for rendering tests and turns one drawn frame into pixels that
 * can be saved as a PNG. The drawing runs as a callback inside the renderer's own frame, and the
 * pixels are read in that same callback.
 */
#include "RenderWindow.h"

#include "PngFixture.h"

#include <GL/gl.h>
#include <png.h>
#include <sys/stat.h>

namespace TestSupport
{

void FramePixels::Save(const std::string& folder, const std::string& name) const
{
    mkdir(folder.c_str(), 0755);
    PngFixture png;
    png.width = Width;
    png.height = Height;
    png.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = Height - 1; y >= 0; --y)
        png.pixels.insert(png.pixels.end(), At(0, y), At(0, y) + Width * 4);
    // Blending may leave any alpha in the frame, which would show as holes in the picture.
    for (std::size_t i = 3; i < png.pixels.size(); i += 4)
        png.pixels[i] = 255;
    png.Write(folder + "/" + name);
}

RenderWindow::RenderWindow() : Window(Platform)
{
    Open = Window.Create();
    if (!Open)
        return;
    Engine::Window = &Window;
    Renderer().SetScreenSize(800, 600);
    Window.SetMode(800, 600, false);
    Renderer().DrawFrame(); // the hidden window's drawable takes its size at a swap
}

RenderWindow::~RenderWindow()
{
    // A window installed later by someone else keeps its place.
    if (Engine::Window == &Window)
        Engine::Window = nullptr;
    if (Open)
        Window.Destroy();
}

FramePixels RenderWindow::Draw(const std::function<void()>& drawing)
{
    FramePixels pixels;
    Renderer().SetDrawCallback(
        [&]
        {
            drawing();
            glReadPixels(0, 0, FramePixels::Width, FramePixels::Height, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels.rgba.data());
        });
    Renderer().DrawFrame();
    // The callback holds references to this call's locals, so it must not stay installed.
    Renderer().SetDrawCallback(nullptr);
    return pixels;
}

} // namespace TestSupport
