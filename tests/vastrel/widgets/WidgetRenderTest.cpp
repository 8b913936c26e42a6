// A group holding a button, a check box, an edit box and a track bar, loaded from a widget file
// with the baked assets, drawn once in a hidden window (llvmpipe under Xvfb), read back before the
// swap and saved to the build's screenshots folder.
#include "LogCapture.h"
#include "RenderWindow.h"
#include "TempFolder.h"
#include "resources/ResourceManagerClass.h"
#include "widgets/WidgetButton.h"
#include "widgets/WidgetEdit.h"
#include "widgets/WidgetManagerClass.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

using namespace Engine;

namespace
{

// Pixel checks on a frame read back.
bool Near(const TestSupport::FramePixels& frame, int x, int y, int r, int g, int b, int tolerance = 8)
{
    const std::uint8_t* p = frame.At(x, y);
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
}

// How many pixels of the box have a sum of channels below (or, with above, over) a bound.
int Count(const TestSupport::FramePixels& frame, int x0, int y0, int x1, int y1, int bound,
          bool above = false)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const int sum = frame.At(x, y)[0] + frame.At(x, y)[1] + frame.At(x, y)[2];
            count += above ? sum > bound : sum < bound;
        }
    return count;
}

TEST(WidgetRender, ControlsDrawnFromTheBakedAssets)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    folder.Write(
        "Widgets.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Widgets>"
        "<Widget group=\"panel\"><Position x=\"100\" y=\"100\" w=\"600\" h=\"400\"/>"
        "<Color r=\"40\" g=\"60\" b=\"90\"/>"
        "<Widget button=\"start\"><Position x=\"40\" y=\"300\"/><Textures name=\"button_start\"/></Widget>"
        "<Widget check=\"sound\" state=\"true\"><Position x=\"40\" y=\"220\"/>"
        "<Text string=\"Звук\" font=\"Calibri18\" x=\"32\" y=\"4\"/><Textures name=\"checkbox\"/></Widget>"
        "<Widget edit=\"name\"><Position x=\"40\" y=\"140\" w=\"300\" h=\"20\"/>"
        "<Color r=\"250\" g=\"250\" b=\"250\"/></Widget>"
        "<Widget track=\"volume\"><Position x=\"40\" y=\"60\"/><Textures name=\"trackbar\" margin=\"8\"/>"
        "</Widget></Widget></Widgets>");

    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(VASTREL_RUN_DIR), 0);

    TestSupport::RenderWindow window;
    ASSERT_TRUE(window.IsOpen());

    ResourceManagerClass resources;
    ResourceManager = &resources;
    resources.LoadTextures("Textures.xml");
    resources.LoadFonts("Fonts.xml");
    {
        WidgetManagerClass manager;
        WidgetManager = &manager;
        manager.LoadWidgets(folder.File("Widgets.xml"));
        manager.PushWidget("panel", false);

        // Type into the edit box and hover the button, as a player would.
        manager.OnMouseMove(Point(160, 250));
        manager.OnMouseDown(Point(160, 250), 0);
        manager.OnMouseUp(Point(160, 250));
        for (char16_t c : std::u16string(u"Вася"))
            manager.OnChar(c);
        manager.OnMouseMove(Point(200, 420));
        manager.Update(0.0f);
        ASSERT_EQ(static_cast<WidgetButton*>(manager.FindWidget("panel::start"))->GetState(),
                  WidgetButton::StateHover);
        ASSERT_EQ(static_cast<WidgetEdit*>(manager.FindWidget("panel::name"))->GetText(), u"Вася");

        const TestSupport::FramePixels pixels = window.Draw([&] { manager.Draw(); });
        pixels.Save(SCREENSHOT_DIR, "widgets.png");

        EXPECT_TRUE(Near(pixels, 690, 110, 40, 60, 90)) << "the group's own colour";
        EXPECT_TRUE(Near(pixels, 50, 50, 0, 0, 0)) << "nothing outside the group";
        const std::uint8_t* face = pixels.At(140 + 20, 400 + 24);
        EXPECT_GT(face[2], face[0] + 40) << "the start button's blue face";
        EXPECT_GT(Count(pixels, 180, 410, 300, 440, 600, true), 50) << "the button's light label";
        EXPECT_TRUE(Near(pixels, 140 + 290, 240 + 15, 250, 250, 250))
            << "the edit box's fill, right of the text";
        EXPECT_GT(Count(pixels, 140, 240, 200, 260, 200), 20) << "black letters typed into the edit box";
        EXPECT_GT(Count(pixels, 172, 322, 230, 344, 500, true), 20) << "the check box's label";
        EXPECT_GT(pixels.At(152, 332)[1], pixels.At(152, 332)[0] + 30) << "the green mark of a checked box";
        EXPECT_FALSE(Near(pixels, 140 + 100, 160 + 6, 40, 60, 90, 4)) << "the track bar over the group";
        EXPECT_EQ(log.Body(), "");
        WidgetManager = nullptr;
    }
    ResourceManager = nullptr;
    EXPECT_EQ(chdir(previous), 0);
}

// An opaque group is filled without blending; whatever is drawn after it (here a translucent
// group inside it) is blended again, and the blend state is left on for the next drawer.
TEST(WidgetRender, OpaqueGroupFillLeavesBlendingToWhatFollows)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    folder.Write("Widgets.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Widgets>"
                                "<Widget group=\"back\"><Position x=\"0\" y=\"0\" w=\"200\" h=\"200\"/>"
                                "<Color r=\"200\" g=\"0\" b=\"0\"/>"
                                "<Widget group=\"veil\"><Position x=\"50\" y=\"50\" w=\"100\" h=\"100\"/>"
                                "<Color r=\"0\" g=\"0\" b=\"200\" a=\"128\"/></Widget></Widget></Widgets>");

    TestSupport::RenderWindow window;
    ASSERT_TRUE(window.IsOpen());
    WidgetManagerClass manager;
    WidgetManager = &manager;
    manager.LoadWidgets(folder.File("Widgets.xml"));
    manager.PushWidget("back", false);
    bool blendAfter = false;
    const TestSupport::FramePixels pixels = window.Draw(
        [&]
        {
            manager.Draw();
            blendAfter = glIsEnabled(GL_BLEND) == GL_TRUE;
        });

    EXPECT_TRUE(Near(pixels, 20, 20, 200, 0, 0, 1)) << "the opaque fill, exact";
    EXPECT_TRUE(Near(pixels, 100, 100, 100, 0, 100, 3)) << "the translucent fill blended over it";
    EXPECT_TRUE(Near(pixels, 300, 300, 0, 0, 0, 1)) << "nothing outside the group";
    EXPECT_TRUE(blendAfter);
    EXPECT_EQ(log.Body(), "");
    WidgetManager = nullptr;
}

// A group's fill gives exactly the pixels of a plain untextured quad in its colour, however it is
// placed: a fill over the whole screen becomes a clear, which must stay inside the viewport and
// must not be taken for a fill that is turned, scaled, partial or translucent.
TEST(WidgetRender, GroupFillMatchesAPlainQuadWhereverItLies)
{
    struct Case
    {
        const char* name;
        Rect place;
        Color color;
        float angle;              // degrees about the screen's centre
        float scale;              // about the screen's centre
        int viewportW, viewportH; // the renderer's viewport inside the 800 x 600 window
    };
    const Color slate(30, 34, 46);
    const Case cases[] = {
        {"whole screen", Rect(0, 0, 800, 600), slate, 0.0f, 1.0f, 800, 600},
        {"beyond the screen", Rect(-20, -30, 900, 700), slate, 0.0f, 1.0f, 800, 600},
        {"one pixel short", Rect(1, 0, 799, 600), slate, 0.0f, 1.0f, 800, 600},
        {"turned", Rect(0, 0, 800, 600), slate, 5.0f, 1.0f, 800, 600},
        {"shrunk", Rect(0, 0, 800, 600), slate, 0.0f, 0.5f, 800, 600},
        {"translucent", Rect(0, 0, 800, 600), Color(200, 100, 0, 100), 0.0f, 1.0f, 800, 600},
        {"small viewport", Rect(0, 0, 800, 600), slate, 0.0f, 1.0f, 400, 300},
    };
    TestSupport::LogCapture log;
    TestSupport::RenderWindow window;
    ASSERT_TRUE(window.IsOpen());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        window.Renderer().SetViewport(c.viewportW, c.viewportH);
        const auto frame = [&](const std::function<void()>& fill)
        {
            return window.Draw(
                [&]
                {
                    // Something under the fill, for a translucent one to blend with.
                    PushColor(Color(0, 150, 0));
                    FillRect(Rect(0, 0, 400, 600));
                    PopColor();
                    glPushMatrix();
                    glTranslatef(400.0f, 300.0f, 0.0f);
                    glRotatef(c.angle, 0.0f, 0.0f, 1.0f);
                    glScalef(c.scale, c.scale, 1.0f);
                    glTranslatef(-400.0f, -300.0f, 0.0f);
                    PushColor(c.color);
                    fill();
                    PopColor();
                    glPopMatrix();
                });
        };
        const TestSupport::FramePixels filled = frame([&] { FillRect(c.place); });
        const TestSupport::FramePixels quad = frame(
            [&]
            {
                const bool opaque = CurrentColor().a >= 1.0f;
                glDisable(GL_TEXTURE_2D);
                if (opaque)
                    glDisable(GL_BLEND);
                DrawQuad(c.place);
                glEnable(GL_BLEND);
                glEnable(GL_TEXTURE_2D);
            });
        EXPECT_TRUE(filled.rgba == quad.rgba);
        EXPECT_TRUE(glIsEnabled(GL_BLEND) && glIsEnabled(GL_TEXTURE_2D) && !glIsEnabled(GL_SCISSOR_TEST));
    }
    window.Renderer().SetViewport(800, 600);
    EXPECT_EQ(log.Body(), "");
}

} // namespace
