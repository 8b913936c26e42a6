/*
 * Pins down the arithmetic, the defaults and the XML loading of the small value types for
 * positions, areas, colours and texture coordinates. The loading tests start from values that are
 * already filled, because a component without a usable attribute has to keep what it had. The
 * tests share no state and can run in any order.
 */
#include "frame/Color.h"
#include "frame/ColorF.h"
#include "frame/Rect.h"
#include "frame/RectF.h"
#include "frame/TexCoords.h"
#include "frame/Vector.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace Engine;

namespace
{

struct ContainsCase
{
    Point point;
    bool inside;
};

TEST(Rect, ContainsIsHalfOpenOnAllFourEdges)
{
    // Position 10 and size 20 cover columns and rows 10 to 29; 30 is the first one outside.
    const Rect rect(10, 10, 20, 20);
    const ContainsCase cases[] = {
        {{10, 10}, true},  {{29, 29}, true}, {{10, 29}, true}, {{29, 10}, true},  {{30, 10}, false},
        {{10, 30}, false}, {{9, 15}, false}, {{15, 9}, false}, {{30, 30}, false}, {{20, 20}, true},
    };
    for (const ContainsCase& c : cases)
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST(Rect, MovesAndLoadsOnlyPresentAttributes)
{
    Rect rect(1, 2, 3, 4);
    rect.Move(10, -2);
    EXPECT_EQ(rect, Rect(11, 0, 3, 4));
    EXPECT_EQ(rect.Position(), Point(11, 0));

    TiXmlElement element("Rect");
    element.SetAttribute("w", "480");
    // Not a number, so y keeps its 0 just as the absent x and h keep theirs.
    element.SetAttribute("y", "wide");
    rect.Load(&element);
    EXPECT_EQ(rect, Rect(11, 0, 480, 4));
    EXPECT_EQ(RectF(rect).w, 480.0f);
}

TEST(Point, ArithmeticAndLoad)
{
    Point p(5, 7);
    p -= Point(1, 10);
    EXPECT_EQ(p, Point(4, -3));
    EXPECT_EQ(Point(3, 3) - Point(1, 2), Point(2, 1));
    EXPECT_EQ(Vector(Point(-2, 9)), Vector(-2.0f, 9.0f));

    TiXmlElement element("At");
    element.SetAttribute("x", "12");
    p.Load(&element);
    EXPECT_EQ(p, Point(12, -3));
}

TEST(Color, DefaultIsOpaqueBlackAndIntegersKeepTheirLowByte)
{
    EXPECT_EQ(Color(), Color(0, 0, 0, 255));
    EXPECT_EQ(Color(1, 2, 3), Color(1, 2, 3, 255));
    // Only the low eight bits remain: 263 becomes 7, -1 becomes 255, 512 becomes 0 and 300 becomes
    // 44.
    EXPECT_EQ(Color(256 + 7, -1, 512, 300), Color(7, 255, 0, 44));
}

TEST(Color, LoadWithOnlyAlphaKeepsTheOtherComponents)
{
    Color color(10, 20, 30, 40);
    TiXmlElement element("Color");
    element.SetAttribute("a", "128");
    color.Load(&element);
    EXPECT_EQ(color, Color(10, 20, 30, 128));

    // 511 is 256 + 255, so loading keeps the low byte too.
    element.SetAttribute("r", "511");
    color.Load(&element);
    EXPECT_EQ(color, Color(255, 20, 30, 128));
}

TEST(ColorF, FromColorAndModulate)
{
    ColorF color(Color(255, 0, 51, 255));
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    // Bytes are divided by 255: 51 / 255 = 0.2, which Modulate then multiplies by 0.5 to give 0.1.
    EXPECT_FLOAT_EQ(color.b, 0.2f);
    color.Modulate(ColorF(0.5f, 1.0f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    EXPECT_FLOAT_EQ(color.g, 0.0f);
    EXPECT_FLOAT_EQ(color.b, 0.1f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
}

TEST(TexCoords, DefaultIsTheWholeTexture)
{
    const TexCoords coords;
    EXPECT_EQ(coords.u0, 0.0f);
    EXPECT_EQ(coords.u1, 1.0f);
    EXPECT_EQ(coords.v0, 0.0f);
    EXPECT_EQ(coords.v1, 1.0f);
}

} // namespace
