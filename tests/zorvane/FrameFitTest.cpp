#include "common/FrameScaling.h"

#include <gtest/gtest.h>

using Common::FrameScaling;

namespace
{

// The physics puzzle's 400 x 300 window in drawables of several sizes: the picture's place, and a
// window position on each side of its top left corner with the logical pixel it lands on.
TEST(FrameScaling, TheEnginesWindowScalesTheLogicalWindowIntoTheDrawableAndMapsPositionsBack)
{
    struct Case
    {
        const char* name;
        int drawableWidth, drawableHeight, windowWidth, windowHeight;
        int left, bottom, width, height;
        int cornerX, cornerY; // the window position of logical pixel (0, 0)'s top left corner
    };
    const Case cases[] = {
        {"the logical size", 400, 300, 400, 300, 0, 0, 400, 300, 0, 0},
        {"twice", 800, 600, 800, 600, 0, 0, 800, 600, 0, 0},
        {"three times", 1200, 900, 1200, 900, 0, 0, 1200, 900, 0, 0},
        {"bars above and below", 1000, 900, 1000, 900, 0, 75, 1000, 750, 0, 75},
        {"bars left and right", 1600, 900, 1600, 900, 200, 0, 1200, 900, 200, 0},
        {"high density", 1600, 1200, 800, 600, 0, 0, 1600, 1200, 0, 0},
        {"no size known", 0, 0, 0, 0, 0, 0, 400, 300, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FrameScaling fit(400, 300, c.drawableWidth, c.drawableHeight, c.windowWidth, c.windowHeight);
        EXPECT_EQ(fit.GetLeft(), c.left);
        EXPECT_EQ(fit.GetBottom(), c.bottom);
        EXPECT_EQ(fit.GetWidth(), c.width);
        EXPECT_EQ(fit.GetHeight(), c.height);

        int x = 0, y = 0;
        fit.ToLogical(c.cornerX, c.cornerY, x, y);
        EXPECT_TRUE(fit.IsInside(x, y));
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        fit.ToLogical(c.cornerX - 1, c.cornerY - 1, x, y);
        EXPECT_FALSE(fit.IsInside(x, y));

        // Each logical pixel's centre maps back to the pixel.
        for (int ly = 0; ly < 300; ly += 13)
            for (int lx = 0; lx < 400; lx += 17)
            {
                int wx = 0, wy = 0;
                fit.ToWindow(lx, ly, wx, wy);
                fit.ToLogical(wx, wy, x, y);
                ASSERT_EQ(x, lx);
                ASSERT_EQ(y, ly);
            }
    }
}

} // namespace
