// A frame of room 2 drawn by the game's render handler in a real window, read back.
#include "Program.h"
#include "Resources.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{

struct Rgb
{
    int R, G, B;
};

std::vector<unsigned char> Pixels;
int Width = 0, Height = 0;

void RenderAndRead(uint32_t, uint32_t, uint32_t)
{
    OnRender(0, 0, 0);
    glFinish();
    Width = Window->Width();
    Height = Window->Height();
    Pixels.assign(size_t(Width) * Height * 3, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, Pixels.data());
    Engine->Quit();
}

Rgb At(int x, int y)
{
    const unsigned char* p = &Pixels[(size_t(Height - 1 - y) * Width + x) * 3];
    return {p[0], p[1], p[2]};
}

bool Matches(Rgb p, float r, float g, float b)
{
    return std::abs(p.R - int(r * 255)) <= 2 && std::abs(p.G - int(g * 255)) <= 2 &&
           std::abs(p.B - int(b * 255)) <= 2;
}

// Pixels of the colour in the box from (x0, y0) to (x1, y1) inclusive, window pixels from the top.
int CountIn(int x0, int y0, int x1, int y1, float r, float g, float b)
{
    int count = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            count += Matches(At(x, y), r, g, b);
    return count;
}

// Window pixel of a world point under the fixed camera.
int Px(float x)
{
    return int(200 + 10 * x);
}
int Py(float y)
{
    return int(150 - 10 * y);
}

} // namespace

TEST(GameRender, RoomTwoInTheGamesColours)
{
    ASSERT_TRUE(BindEngine(0));
    OnInit(0, 0, 0);
    LevelNumber = 1;
    NextLevel();
    ASSERT_EQ(LevelNumber, 2);
    Engine->SetHandler(ZV_EVENT_RENDER, RenderAndRead);
    Engine->Run(25);
    ASSERT_EQ(Width, 400);
    ASSERT_EQ(Height, 300);

    // The floor's top edge and the left wall's inner edge in the static colour.
    EXPECT_GT(CountIn(Px(-10), Py(-9.5f) - 1, Px(10), Py(-9.5f) + 1, 0.5f, 0.9f, 0.5f), 150);
    EXPECT_GT(CountIn(Px(-14) - 1, Py(5), Px(-14) + 1, Py(-5), 0.5f, 0.9f, 0.5f), 80);
    // The exit zone's outline in dark blue: x 8 to 12, y 2.5 to 7.5.
    EXPECT_GT(CountIn(Px(8) - 1, Py(7), Px(8) + 1, Py(3), 0.1f, 0.1f, 0.5f), 30);
    EXPECT_GT(CountIn(Px(8.5f), Py(7.5f) - 1, Px(11.5f), Py(7.5f) + 1, 0.1f, 0.1f, 0.5f), 25);
    // The revolute joint: the segment from the plank's centre (6, 6) to the anchor (6, 2).
    EXPECT_GT(CountIn(Px(6) - 1, Py(5.5f), Px(6) + 1, Py(3.5f), 0.5f, 0.8f, 0.8f), 15);
    // The ball and the plank are dynamic bodies: (0.9, 0.9, 0.9).
    EXPECT_GT(CountIn(Px(5.5f) - 1, Py(8.5f), Px(5.5f) + 1, Py(3.5f), 0.9f, 0.9f, 0.9f), 30);
    EXPECT_GT(CountIn(Px(-11) - 1, Py(1) - 1, Px(-9) + 1, Py(-1) + 1, 0.9f, 0.9f, 0.9f), 20);
    // A circle is scattered points, not a filled disc: its centre stays black.
    EXPECT_TRUE(Matches(At(Px(-10), Py(0)), 0, 0, 0));
    // The room number in white at (8, 12), untouched by the camera.
    EXPECT_GT(CountIn(8, 12, 8 + 8 * 7, 24, 1, 1, 1), 40);
    EXPECT_EQ(CountIn(0, 0, 399, 11, 1, 1, 1), 0);
    // Nothing of the room is filled: inside the shelf is black.
    EXPECT_TRUE(Matches(At(Px(10), Py(2)), 0, 0, 0));

    ResetWorld();
    ReleaseEngine();
    EXPECT_EQ(zvLiveObjects(), 0);
}
