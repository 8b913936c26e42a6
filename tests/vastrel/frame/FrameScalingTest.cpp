/*
 * Checks the arithmetic that fits an 800 x 600 logical picture into a drawable of another size,
 * and the mapping between window positions and logical pixels. One table of sizes feeds both the
 * test of the fitted rectangle and a round trip through ToWindow and ToLogical. The last test pins
 * exact positions at the picture's edges, where rounding matters most.
 */
#include "common/FrameScaling.h"

#include <gtest/gtest.h>

using Common::FrameScaling;

namespace
{

// The drawable and window sizes go in; the picture's rectangle in drawable pixels and the
// whole-scale flag are expected out. The two sizes differ only on a high density display.
struct FitCase
{
    const char* name;
    int drawableWidth, drawableHeight, windowWidth, windowHeight;
    int left, bottom, width, height;
    bool whole;
};

// The scale is the smaller of the two ratios. For 1000 x 900 that is min(1.25, 1.5) = 1.25, so the
// picture is 1000 x 750 and the spare 150 rows leave 75 on each side. Fractions are dropped: 2560
// x 1600 gives a width of 2133.33, stored as 2133, and a left edge of 213. A zero size falls back
// to the logical size.
const FitCase FitCases[] = {
    {"the logical size", 800, 600, 800, 600, 0, 0, 800, 600, true},
    {"twice", 1600, 1200, 1600, 1200, 0, 0, 1600, 1200, true},
    {"bars above and below", 1000, 900, 1000, 900, 0, 75, 1000, 750, false},
    {"bars left and right", 2560, 1600, 2560, 1600, 213, 0, 2133, 1600, false},
    {"high density, twice the window", 1600, 1200, 800, 600, 0, 0, 1600, 1200, true},
    {"smaller than the logical size", 100, 100, 100, 100, 0, 12, 100, 75, false},
    {"no size known", 0, 0, 0, 0, 0, 0, 800, 600, true},
};

TEST(FrameScaling, FitsTheLargestUniformPictureAndCentresIt)
{
    for (const FitCase& c : FitCases)
    {
        SCOPED_TRACE(c.name);
        const FrameScaling scaling(800, 600, c.drawableWidth, c.drawableHeight, c.windowWidth,
                                   c.windowHeight);
        EXPECT_EQ(scaling.GetLeft(), c.left);
        EXPECT_EQ(scaling.GetBottom(), c.bottom);
        EXPECT_EQ(scaling.GetWidth(), c.width);
        EXPECT_EQ(scaling.GetHeight(), c.height);
        EXPECT_EQ(scaling.IsWholeScale(), c.whole);
    }
}

TEST(FrameScaling, WindowPositionsMapBackToTheLogicalPixelUnderThem)
{
    for (const FitCase& c : FitCases)
    {
        SCOPED_TRACE(c.name);
        const FrameScaling scaling(800, 600, c.drawableWidth, c.drawableHeight, c.windowWidth,
                                   c.windowHeight);
        // Every logical pixel's centre maps back to that pixel where a pixel covers a window unit
        // or more (all these cases but the smallest).
        if (scaling.GetScale() >= 1.0)
            for (int y = 0; y < 600; y += 37)
                for (int x = 0; x < 800; x += 41)
                {
                    int windowX = 0, windowY = 0, backX = 0, backY = 0;
                    scaling.ToWindow(x, y, windowX, windowY);
                    scaling.ToLogical(windowX, windowY, backX, backY);
                    ASSERT_EQ(backX, x) << y;
                    ASSERT_EQ(backY, y) << x;
                }
    }
}

TEST(FrameScaling, TheLogicalSizeIsTheIdentityAndTheBarsLieOutside)
{
    const FrameScaling same(800, 600, 800, 600, 800, 600);
    for (int x : {0, 1, 399, 798, 799})
    {
        int lx = 0, ly = 0;
        same.ToLogical(x, 599 - x % 600, lx, ly);
        EXPECT_EQ(lx, x);
        EXPECT_EQ(ly, 599 - x % 600);
    }

    // 1000 x 900: the picture is 750 high from drawable row 75; window row 74 is the top bar.
    const FrameScaling barred(800, 600, 1000, 900, 1000, 900);
    struct Case
    {
        int windowX, windowY, logicalX, logicalY;
        bool inside;
    };
    // Positions must round down, not towards zero. Row 74 gives (74 - 75) / 1.25 = -0.8, which has
    // to become -1; as 0 it would count as inside the picture. At the far edge, row 824 gives
    // 599.2 and so 599, the last row, while row 825 gives exactly 600, the first one outside.
    const Case cases[] = {
        {0, 74, 0, -1, false},       {0, 75, 0, 0, true},        {999, 824, 799, 599, true},
        {500, 825, 400, 600, false}, {500, 450, 400, 300, true}, {-1, 450, -1, 300, false},
    };
    for (const Case& c : cases)
    {
        int lx = 0, ly = 0;
        barred.ToLogical(c.windowX, c.windowY, lx, ly);
        EXPECT_EQ(lx, c.logicalX) << c.windowX << ", " << c.windowY;
        EXPECT_EQ(ly, c.logicalY) << c.windowX << ", " << c.windowY;
        EXPECT_EQ(barred.IsInside(lx, ly), c.inside) << c.windowX << ", " << c.windowY;
    }
}

} // namespace
