#include "LogCapture.h"
#include "app/WindowClass.h"
#include "platform/SdlPlatform.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

// One frame in a hidden 64 x 64 window with a real GL context (llvmpipe under Xvfb), read back
// before the swap.

namespace
{

struct Pixel
{
    int r, g, b;
};

Pixel ReadPixel(int x, int y)
{
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return Pixel{rgba[0], rgba[1], rgba[2]};
}

TEST(Render, QuadUnderAPushedColourIsTintedAndBlendedAtTheBottomLeft)
{
    TestSupport::LogCapture log;
    Engine::SdlPlatform platform;
    Engine::WindowClass window(platform);
    ASSERT_TRUE(window.Create());
    Engine::Window = &window;
    Engine::OpenGLClass& renderer = *window.GetRenderer();
    // The extension list was read from the real context (llvmpipe has non-power-of-two textures).
    EXPECT_TRUE(renderer.HasExtension("GL_ARB_texture_non_power_of_two"));
    EXPECT_TRUE(Engine::IsNonPowerOfTwoSupported());
    renderer.SetScreenSize(64, 64);
    window.SetMode(64, 64, false);
    // The hidden window's drawable takes its new size at a swap.
    renderer.DrawFrame();

    Pixel inside{}, outside{}, above{};
    renderer.SetDrawCallback(
        [&]
        {
            glDisable(GL_TEXTURE_2D);
            Engine::PushColor(Engine::Color(255, 0, 0, 255));
            Engine::PushAlpha(0.5f);
            Engine::DrawQuad(Engine::Rect(0, 0, 16, 16));
            Engine::PopColor();
            Engine::PopColor();
            Engine::DrawQuad(40.0f, 40.0f, 8.0f, 8.0f, Engine::TexCoords()); // white, the frame's base
            glEnable(GL_TEXTURE_2D);
            glFinish();
            inside = ReadPixel(8, 8);
            outside = ReadPixel(24, 8);
            above = ReadPixel(44, 44);
        });
    renderer.DrawFrame();
    Engine::Window = nullptr;

    EXPECT_NEAR(inside.r, 128, 1); // half-transparent red over the black clear colour
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(inside.b, 0);
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
    EXPECT_EQ(above.r, 255);
    EXPECT_EQ(above.g, 255);
    EXPECT_EQ(above.b, 255);
    EXPECT_EQ(log.Body(), "");
}

} // namespace
