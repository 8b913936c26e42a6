// The engine with a real window under a display: window size, projection, screen text, Quit.
#include "Zorvane.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

struct Pixel
{
    unsigned char R, G, B, A;
};

// One engine for the whole program (SDL's video starts once); each test sets the frame it draws
// and reads the back buffer before it is presented.
class RenderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(zvInit(&Engine, "render-test-log.txt", 0));
        Window = Engine->GetWindow();
        Render = Engine->GetRender();
        Engine->SetHandler(ZV_EVENT_RENDER, OnRender);
    }
    static void TearDownTestSuite()
    {
        Render->Release();
        Window->Release();
        EXPECT_EQ(Engine->Release(), 0);
        EXPECT_EQ(zvLiveObjects(), 0);
    }

    // Runs the loop for one rendered frame that draws with `draw`, then reads it back.
    void Frame(std::function<void()> draw)
    {
        Draw = std::move(draw);
        Pixels.clear();
        Engine->Run(25);
        ASSERT_EQ(Pixels.size(), size_t(Width) * Height);
    }

    // Pixel (x, y) with y counted from the top, as the 2D projection counts it.
    static Pixel At(int x, int y) { return Pixels[size_t(Height - 1 - y) * Width + x]; }

    static void OnRender(uint32_t, uint32_t, uint32_t)
    {
        Width = Window->Width();
        Height = Window->Height();
        Draw();
        glFinish();
        Pixels.resize(size_t(Width) * Height);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
        Engine->Quit();
    }

    static inline ZvEngine* Engine = nullptr;
    static inline ZvWindow* Window = nullptr;
    static inline ZvRender* Render = nullptr;
    static inline std::function<void()> Draw;
    static inline std::vector<Pixel> Pixels;
    static inline int Width = 0, Height = 0;
};

bool IsColour(Pixel p, int r, int g, int b)
{
    return p.R == r && p.G == g && p.B == b;
}

} // namespace

TEST_F(RenderTest, SetModeGivesTheClientSizeAskedFor)
{
    ASSERT_TRUE(Window->SetMode(0, 400, 300, 32, 75));
    Frame(
        []
        {
            glClearColor(0, 0, 0, 0);
            Render->Clear(1, 1, 0);
        });
    EXPECT_EQ(Window->Width(), 400);
    EXPECT_EQ(Window->Height(), 300);
    int w = 0, h = 0;
    SDL_Window* handle = static_cast<SDL_Window*>(Window->Handle());
    ASSERT_NE(handle, nullptr);
    SDL_GetWindowSize(handle, &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
}

TEST_F(RenderTest, TwoDimensionalViewStartsTopLeftWithYDownwards)
{
    ASSERT_TRUE(Window->SetMode(0, 400, 300, 32, 75));
    Frame(
        []
        {
            glClearColor(0, 0, 0, 0);
            Render->Clear(1, 1, 0);
            // A model-view left over from earlier drawing must not move the view.
            glMatrixMode(GL_MODELVIEW);
            glTranslatef(50, 50, 0);
            Render->Set2D(0, 0, float(Window->Width()), float(Window->Height()));
            glColor3f(1, 1, 1);
            glBegin(GL_LINES);
            glVertex2f(0, 0);
            glVertex2f(20, 20);
            glEnd();
            glColor3f(0, 1, 0);
            glBegin(GL_POINTS);
            glVertex2f(300.5f, 10.5f);
            glEnd();
        });
    EXPECT_TRUE(IsColour(At(0, 0), 255, 255, 255));
    EXPECT_TRUE(IsColour(At(10, 10), 255, 255, 255));
    EXPECT_TRUE(IsColour(At(300, 10), 0, 255, 0));
    EXPECT_TRUE(IsColour(At(300, 289), 0, 0, 0));
    EXPECT_TRUE(IsColour(At(0, 299), 0, 0, 0));
}

TEST_F(RenderTest, TextIsDrawnAtItsPositionInTheCurrentColour)
{
    ASSERT_TRUE(Window->SetMode(0, 400, 300, 32, 75));
    ZvFont* font = Engine->GetFont();
    const int cellWidth = font->CellWidth(0), cellHeight = font->CellHeight(0);
    EXPECT_EQ(font->TextWidth(0, "Level: 1"), 8 * cellWidth);
    font->Release();
    Frame(
        []
        {
            glClearColor(0, 0, 0, 0);
            Render->Clear(1, 1, 0);
            Render->Set2D(0, 0, float(Window->Width()), float(Window->Height()));
            Render->PrepareText(0);
            glColor3ub(255, 0, 0);
            Render->TextOut(0, "Level: 1", 100, 40);
        });
    int red = 0, outside = 0, other = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const Pixel p = At(x, y);
            if (p.R == 0 && p.G == 0 && p.B == 0)
                continue;
            const bool inside = x >= 100 && x < 100 + 8 * cellWidth && y >= 40 && y < 40 + cellHeight;
            if (!inside)
                ++outside;
            if (p.G != 0 || p.B != 0)
                ++other;
            if (p.R == 255)
                ++red;
        }
    EXPECT_GT(red, 20) << "the glyphs' solid pixels are the current colour";
    EXPECT_EQ(outside, 0) << "nothing is drawn outside the text's cells";
    EXPECT_EQ(other, 0) << "no other colour appears";
    // Texturing is left as it was found.
    Frame([] { EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)); });
}
