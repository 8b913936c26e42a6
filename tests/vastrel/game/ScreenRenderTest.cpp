// The game screen, the hint panel and the menu loaded from the shipped widget file with the baked
// fonts and buttons, drawn in a hidden window (llvmpipe under Xvfb) and read back before the swap.
// The plate and the hint frame are flat images made here, so that every tint shows as its exact
// colour; the frame's nine parts each have a colour of their own. The frames are saved to the
// build's screenshots folder.
#include "LogCapture.h"
#include "PngFixture.h"
#include "RenderWindow.h"
#include "TempFolder.h"
#include "frame/Math.h"
#include "frame/OpenGLClass.h"
#include "game/GameClass.h"
#include "game/GameWidget.h"
#include "game/HintWidget.h"
#include "game/MenuWidget.h"
#include "resources/Font.h"
#include "resources/ResourceManagerClass.h"
#include "widgets/WidgetManagerClass.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

using namespace Engine;
using namespace Game;
using TestSupport::FramePixels;

namespace
{

// A box of screen pixels, half-open.
struct Box
{
    int x0, y0, x1, y1;
};

// A colour with fractional channels: what blending is expected to give before rounding.
struct Shade
{
    float r, g, b;
};

Shade Of(const Color& c)
{
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// src * alpha + dst * (1 - alpha), as the renderer blends.
Shade Over(const Shade& src, float alpha, const Shade& dst)
{
    return {src.r * alpha + dst.r * (1.0f - alpha), src.g * alpha + dst.g * (1.0f - alpha),
            src.b * alpha + dst.b * (1.0f - alpha)};
}

// A colour tinted by another, as a push onto the colour stack tints what is drawn.
Shade Tint(const Color& image, const Color& tint)
{
    return {image.r * tint.r / 255.0f, image.g * tint.g / 255.0f, image.b * tint.b / 255.0f};
}

Shade PixelShade(const FramePixels& frame, int x, int y)
{
    const std::uint8_t* p = frame.At(x, y);
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

testing::AssertionResult Near(const FramePixels& frame, int x, int y, const Shade& expected,
                              float tolerance = 1.5f)
{
    const Shade got = PixelShade(frame, x, y);
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
        std::abs(got.b - expected.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "at (" << x << ", " << y << ") drawn (" << got.r << ", " << got.g << ", " << got.b
           << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

testing::AssertionResult Near(const FramePixels& frame, int x, int y, const Color& expected,
                              float tolerance = 1.5f)
{
    return Near(frame, x, y, Of(expected), tolerance);
}

// The brightest pixel of the box: the middle of a glyph's stroke, where the text has its full colour.
Shade Brightest(const FramePixels& frame, const Box& box)
{
    Shade best{-1, -1, -1};
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
        {
            const Shade s = PixelShade(frame, x, y);
            if (s.r + s.g + s.b > best.r + best.g + best.b)
                best = s;
        }
    return best;
}

testing::AssertionResult SameShade(const Shade& got, const Color& expected, float tolerance = 1.5f)
{
    const Shade e = Of(expected);
    if (std::abs(got.r - e.r) <= tolerance && std::abs(got.g - e.g) <= tolerance &&
        std::abs(got.b - e.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ") instead of ("
                                       << e.r << ", " << e.g << ", " << e.b << ")";
}

// Whether two frames agree inside the box, within a level or two of rounding per channel.
testing::AssertionResult SameInside(const FramePixels& drawn, const FramePixels& expected, const Box& box)
{
    int differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = std::max(0, box.y0); y < std::min(FramePixels::Height, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(FramePixels::Width, box.x1); ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(drawn.At(x, y)[c] - expected.At(x, y)[c]) > 2)
                {
                    if (differing++ == 0)
                    {
                        firstX = x;
                        firstY = y;
                    }
                    break;
                }
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << firstX << ", " << firstY << ")";
}

// Pixels of the box with any ink at all (brighter than the background by more than a little).
int InkedPixels(const FramePixels& frame, const Box& box, const Shade& background)
{
    int inked = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
        {
            const Shade s = PixelShade(frame, x, y);
            inked += s.r + s.g + s.b > background.r + background.g + background.b + 30;
        }
    return inked;
}

// The colours of the hint frame's nine parts, by texture rows (v from the bottom) and columns (u).
const Color FrameParts[3][3] = {
    {Color(255, 0, 0), Color(128, 0, 255), Color(0, 255, 0)},       // v 0..16: corner, bottom edge, corner
    {Color(255, 0, 255), Color(255, 255, 255), Color(0, 255, 255)}, // v 16..48: left edge, centre, right edge
    {Color(0, 0, 255), Color(255, 128, 0), Color(255, 255, 0)},     // v 48..64: corner, top edge, corner
};

int Band(int pixel)
{
    return pixel < 16 ? 0 : pixel < 48 ? 1 : 2;
}

// The colours the screens are drawn in.
const Color OpenColor(191, 191, 191);
const Color WallColor(0, 127, 255);
const Color TargetColor(255, 191, 31);
const Color StoneColor(255, 0, 127);
const Color PlateColor(95, 95, 95);
const Color TextShadow(95, 95, 95);
const Color LabelColor(143, 143, 143);
const Color White(255, 255, 255);
const Color NegativeScore(191, 191, 191);
const Color DoneStatus(255, 223, 0);
const Color StatusShadow(127, 127, 127);

// Rows top first: ' ' hole, '.' open, '0' wall, '*' yellow cell, 'S' stone, 'P' plate.
// A stone drops into the yellow cell at once (+15); another rests on a wall and never leaves;
// a plate rests on row 0; one wall stands alone in the abyss.
const std::vector<std::string> Showcase = {"", "", "", "", "",       "         0",
                                           "", "", "", "", "  S  S", "0.*  0 P"};
// A stone right above a hole: lost at once, and no stone is left.
const std::vector<std::string> Loss = {"", "", "", "", "", "", "", "", "", "", "   S", "0"};

class ScreenRenderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        previous = buffer;
        ASSERT_EQ(chdir(folder.Path().c_str()), 0);

        window = std::make_unique<TestSupport::RenderWindow>();
        ASSERT_TRUE(window->IsOpen());
        WriteImages();
        WriteCatalogues();
        ResourceManager = &resources;
        resources.LoadTextures("Textures.xml");
        resources.LoadFonts("Fonts.xml");
        WidgetManager = &manager;
        GameObject = &game;
        manager.SetGameWidgetFactory([](const TiXmlElement* element)
                                     { return Game::GameObject->CreateGameWidget(element); });
    }

    ~ScreenRenderTest() override { ResourceManager = nullptr; }

    void TearDown() override
    {
        manager.Clear(); // the game screen writes Player.xml into the working folder
        GameObject = nullptr;
        WidgetManager = nullptr;
        EXPECT_EQ(chdir(previous.c_str()), 0);
        EXPECT_EQ(log.Body(), "");
    }

    // Every tutorial hint already seen, unless the welcome hint is wanted.
    void PlayerFile(bool welcome)
    {
        folder.Write("Player.xml", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Settings>") +
                                       "<FirstRun value=\"" + (welcome ? "true" : "false") +
                                       "\" /><LevelIndex value=\"0\" /><FirstLost value=\"false\" />"
                                       "<FirstMinusScore value=\"false\" /><FirstMouse value=\"false\" />"
                                       "<FirstPlate value=\"false\" /></Settings>\n");
    }

    void LevelFile(const std::vector<std::string>& rows)
    {
        std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Levels><Level id=\"01\" name=\"Осьминог\">";
        for (std::string line : rows)
        {
            line.resize(12, ' ');
            text += "<Line v=\"" + line + "\"/>";
        }
        mkdir("Levels", 0755);
        folder.Write("Levels/Levels.xml", text + "</Level></Levels>");
    }

    // The shipped screens, with the menu shown.
    void LoadScreens()
    {
        manager.LoadWidgets(VASTREL_RUN_DIR "/Widgets.xml");
        game.RegisterHandlers();
        game.ShowMenu();
    }

    // As «Начать» does: the game screen replaces the menu and loads the level.
    void Start(const std::vector<std::string>& rows, bool welcome = false)
    {
        PlayerFile(welcome);
        LevelFile(rows);
        LoadScreens();
        GameClass::OnMenuStart(nullptr, WidgetMessage("Pressed"));
    }

    void Frame(float time = 1.0f / 60.0f) { manager.Update(time); }
    template <typename Condition> bool RunUntil(Condition done, int limit = 3000)
    {
        for (int i = 0; i < limit; ++i)
        {
            Frame();
            if (done())
                return true;
        }
        return false;
    }

    GameWidget& Screen() { return *static_cast<GameWidget*>(manager.FindWidget("main::game")); }
    HintWidget& Hint() { return *static_cast<HintWidget*>(manager.FindWidget("main::hint")); }
    const Board& TheBoard() { return Screen().GetBoard(); }
    // The game screen's origin on the screen.
    Point Origin()
    {
        Point at;
        for (Widget* w = &Screen(); w != nullptr; w = w->GetParent())
        {
            at.x += w->GetPosition().x;
            at.y += w->GetPosition().y;
        }
        return at;
    }

    // The stacked screens as the program draws them, saved under the name.
    FramePixels Shot(const std::string& name)
    {
        const FramePixels frame = window->Draw([&] { manager.Draw(); });
        frame.Save(SCREENSHOT_DIR, name);
        return frame;
    }

    // A line drawn with its shadow: the shadow colour pushed over the current one at the offset.
    static void Shadowed(Font& font, const WideString& text, float x, float y, const Color& shadow, float dx,
                         float dy)
    {
        PushColor(shadow);
        font.Draw(text, x + dx, y + dy);
        PopColor();
        font.Draw(text, x, y);
    }

    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    std::unique_ptr<TestSupport::RenderWindow> window;
    ResourceManagerClass resources;
    WidgetManagerClass manager;
    GameClass game;

private:
    // A white plate, and the hint frame with a colour per part.
    void WriteImages()
    {
        TestSupport::PngFixture plate;
        plate.width = plate.height = 64;
        plate.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        plate.pixels.assign(64 * 64 * 4, 255);
        plate.Write(folder.File("plate.png"));

        TestSupport::PngFixture frame;
        frame.width = frame.height = 64;
        frame.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        for (int row = 0; row < 64; ++row) // the file's top row is the texture's last
            for (int column = 0; column < 64; ++column)
            {
                const int u = column;
                const int v = 63 - row;
                // The centre's colour reaches one texel into its neighbours, so that the stretched
                // centre stays flat up to its border under linear filtering.
                const bool centre = u >= 15 && u <= 48 && v >= 15 && v <= 48;
                const Color& c = centre ? FrameParts[1][1] : FrameParts[Band(v)][Band(u)];
                frame.pixels.insert(frame.pixels.end(), {c.r, c.g, c.b, 255});
            }
        frame.Write(folder.File("frame.png"));
    }

    // The shipped catalogues with absolute paths; the plate and the frame are the images above.
    void WriteCatalogues()
    {
        TiXmlDocument textures(VASTREL_RUN_DIR "/Textures.xml");
        ASSERT_TRUE(textures.LoadFile());
        for (TiXmlElement* t = textures.RootElement()->FirstChildElement("Texture"); t != nullptr;
             t = t->NextSiblingElement("Texture"))
        {
            const std::string name = t->Attribute("name");
            if (name == "field_plate")
                t->SetAttribute("path", folder.File("plate.png"));
            else if (name == "field_hint")
                t->SetAttribute("path", folder.File("frame.png"));
            else
                t->SetAttribute("path", std::string(VASTREL_RUN_DIR "/") + t->Attribute("path"));
        }
        ASSERT_TRUE(textures.SaveFile(folder.File("Textures.xml")));
        TiXmlDocument fonts(VASTREL_RUN_DIR "/Fonts.xml");
        ASSERT_TRUE(fonts.LoadFile());
        for (TiXmlElement* f = fonts.RootElement()->FirstChildElement("Font"); f != nullptr;
             f = f->NextSiblingElement("Font"))
            f->SetAttribute("path", std::string(VASTREL_RUN_DIR "/") + f->Attribute("path"));
        ASSERT_TRUE(fonts.SaveFile(folder.File("Fonts.xml")));
    }

    std::string previous;
};

// What the game screen shows beside the board.
struct Texts
{
    WideString score;
    Color scoreColor;
    WideString moves;
    WideString status;
    Color statusColor;
    WideString title;
};

class GameScreenRender : public ScreenRenderTest
{
protected:
    // The board's cell (x, y) on the screen: its bottom-left pixel.
    Point CellCorner(int x, int y) { return Point(Origin().x + 40 * x, Origin().y + 40 * y); }

    // Compares the labels, numbers, status line and title of the drawn frame with the same texts
    // drawn alone, in their fonts, colours, shadows and places, over the screen's background.
    void CheckTexts(const FramePixels& drawn, const Texts& texts, const Shade& background)
    {
        Font* f20 = GetFont("Cambria20");
        Font* f30 = GetFont("Cambria30");
        Font* f45 = GetFont("Cambria45");
        ASSERT_TRUE(f20 && f30 && f45);
        const Point o = Origin();
        const float w = static_cast<float>(Screen().GetWidth());
        struct Place
        {
            const char* what;
            Font* font;
            WideString text;
            float x, y;
        };
        const Place places[] = {
            {"points label", f20, u"очки", w - f20->Measure(u"очки") - 11, 494},
            {"moves label", f20, u"ходы", w - f20->Measure(u"ходы") - 11, 414},
            {"score", f45, texts.score, w - f45->Measure(texts.score) - 10, 455},
            {"moves", f45, texts.moves, w - f45->Measure(texts.moves) - 10, 375},
            {"status line", f30, texts.status, 0, 498},
            {"title", f30, texts.title, 530, 105},
        };
        const FramePixels expected = window->Draw(
            [&]
            {
                PushColor(Color(static_cast<std::uint8_t>(background.r),
                                static_cast<std::uint8_t>(background.g),
                                static_cast<std::uint8_t>(background.b)));
                FillRect(Rect(0, 0, 800, 600));
                PopColor();
                glPushMatrix();
                glTranslatef(static_cast<float>(o.x), static_cast<float>(o.y), 0.0f);
                f20->Bind();
                PushColor(LabelColor);
                for (int i = 0; i < 2; ++i)
                    Shadowed(*f20, places[i].text, places[i].x, places[i].y, TextShadow, 0.75f, -0.75f);
                PopColor();
                f45->Bind();
                PushColor(texts.scoreColor);
                Shadowed(*f45, places[2].text, places[2].x, places[2].y, TextShadow, 0.75f, -0.75f);
                PopColor();
                Shadowed(*f45, places[3].text, places[3].x, places[3].y, TextShadow, 0.75f, -0.75f);
                f30->Bind();
                PushColor(texts.statusColor);
                Shadowed(*f30, places[4].text, places[4].x, places[4].y, StatusShadow, 0.75f, -0.75f);
                PopColor();
                f30->Draw(places[5].text, places[5].x, places[5].y);
                glPopMatrix();
            });
        for (const Place& place : places)
        {
            SCOPED_TRACE(place.what);
            const Box box{o.x + static_cast<int>(place.x) - 4, o.y + static_cast<int>(place.y) - 6,
                          o.x + static_cast<int>(place.x) + place.font->Measure(place.text) + 6,
                          o.y + static_cast<int>(place.y) + place.font->GetHeight() + 4};
            EXPECT_GT(InkedPixels(drawn, box, background), 20) << "the text is there";
            EXPECT_TRUE(SameInside(drawn, expected, box));
        }
        // The colours themselves, where the strokes are widest (the labels' lie close to the
        // numbers' and are left to the comparison above).
        const auto box = [&](const Place& p)
        {
            return Box{o.x + static_cast<int>(p.x), o.y + static_cast<int>(p.y),
                       o.x + static_cast<int>(p.x) + p.font->Measure(p.text),
                       o.y + static_cast<int>(p.y) + p.font->GetHeight()};
        };
        EXPECT_TRUE(SameShade(Brightest(drawn, box(places[2])), texts.scoreColor)) << "score";
        EXPECT_TRUE(SameShade(Brightest(drawn, box(places[3])), White)) << "moves";
        EXPECT_TRUE(SameShade(Brightest(drawn, box(places[4])), texts.statusColor)) << "status line";
        EXPECT_TRUE(SameShade(Brightest(drawn, box(places[5])), White)) << "title";
    }
};

TEST_F(GameScreenRender, CellsBlocksAndTextsInTheirColoursAndPlaces)
{
    Start(Showcase);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            return TheBoard().GetStonesLeft() == 1 && TheBoard().GetPopups().empty() &&
                   TheBoard().GetCollectedBlocks().empty() && TheBoard().IsSettled() &&
                   std::lround(TheBoard().GetShownScore()) == 15;
        }));
    ASSERT_FALSE(Hint().IsVisible());
    const FramePixels frame = Shot("game.png");
    const Shade background = PixelShade(frame, 799, 599);

    struct CellCase
    {
        const char* what;
        int x, y;
        Color color;
    };
    const CellCase cells[] = {
        {"wall", 0, 0, WallColor},
        {"open cell", 1, 0, OpenColor},
        {"yellow cell", 2, 0, TargetColor},
        {"stone resting on a wall", 5, 1, StoneColor},
        {"plate on row 0", 7, 0, PlateColor},
        {"lone wall", 9, 6, WallColor},
    };
    for (const CellCase& c : cells)
    {
        SCOPED_TRACE(c.what);
        const Point at = CellCorner(c.x, c.y);
        EXPECT_TRUE(Near(frame, at.x + 20, at.y + 20, c.color));
        EXPECT_TRUE(Near(frame, at.x, at.y, c.color)) << "the cell's first pixel";
        EXPECT_TRUE(Near(frame, at.x + 39, at.y + 39, c.color)) << "the cell's last pixel";
    }
    // Holes are not drawn, and each cell is exactly 40 units wide.
    const Point lone = CellCorner(9, 6);
    for (const Point& outside : {Point(lone.x - 1, lone.y + 20), Point(lone.x + 40, lone.y + 20),
                                 Point(lone.x + 20, lone.y - 1), Point(lone.x + 20, lone.y + 40)})
        EXPECT_TRUE(Near(frame, outside.x, outside.y, background));
    EXPECT_TRUE(Near(frame, CellCorner(3, 0).x + 20, CellCorner(3, 0).y + 20, background)) << "a hole";

    CheckTexts(frame, {u"15", White, u"0", u"Всё ещё нужно провести 1 камень!", White, u"1. Осьминог"},
               background);
}

TEST_F(GameScreenRender, NegativeScoreIsGrayAndTheStatusLineTurnsYellow)
{
    Start(Loss);
    // The popup has gone; the shown score is still on its way to -15, so no result yet.
    ASSERT_TRUE(RunUntil([&] { return TheBoard().GetStonesLeft() == 0 && TheBoard().GetPopups().empty(); }));
    ASSERT_FALSE(Hint().IsVisible());
    const float shown = TheBoard().GetShownScore();
    ASSERT_LT(shown, -13.5f);
    const FramePixels frame = Shot("game-negative.png");
    const long rounded = std::lround(shown); // halves away from zero
    CheckTexts(frame,
               {IntToWide(static_cast<int>(rounded)), NegativeScore, u"0", u"Камней не осталось...",
                DoneStatus, u"1. Осьминог"},
               PixelShade(frame, 799, 599));
}

// The edge of the grey: a score of exactly 0 is not below zero and is drawn white.
TEST_F(GameScreenRender, ScoreOfExactlyZeroIsWhite)
{
    // A stone shut in a walled box: it never scores, and the score stays exactly 0.
    Start({"", "", "", "", "", "", "", "", "0000", "0S.0", "0..0", "0000"});
    ASSERT_TRUE(RunUntil([&] { return TheBoard().IsSettled() && TheBoard().GetPopups().empty(); }));
    ASSERT_FALSE(Hint().IsVisible());
    ASSERT_EQ(TheBoard().GetShownScore(), 0.0f);
    const FramePixels frame = Shot("game-zero.png");
    CheckTexts(frame, {u"0", White, u"0", u"Всё ещё нужно провести 1 камень!", White, u"1. Осьминог"},
               PixelShade(frame, 799, 599));
}

TEST_F(GameScreenRender, DuringATurnCellsAndBlocksShrinkToTwoThirdsAndFade)
{
    Start(Showcase);
    ASSERT_TRUE(RunUntil([&] { return TheBoard().GetStonesLeft() == 1 && TheBoard().IsSettled(); }));
    ASSERT_TRUE(
        RunUntil([&] { return TheBoard().GetPopups().empty() && TheBoard().GetCollectedBlocks().empty(); }));
    const Shade background = PixelShade(Shot("game-before-turn.png"), 799, 599);

    Screen().HandleMessage(WidgetMessage("Rotate", true));
    Frame(0.5f / 1.2f); // half way: every cell half way to its place, shrunk most
    ASSERT_EQ(TheBoard().GetState(), GameState::StateRotating);
    ASSERT_NEAR(TheBoard().GetRotation(), -0.5f, 1e-5f);
    const FramePixels frame = Shot("game-turn.png");

    // The lone wall (9, 6) goes to (6, 2) in a clockwise turn: at mid-turn its centre is at
    // 40 * (7.5, 4) + (20, 20), its side 2/3 of 40 and its alpha 2/3.
    const Point o = Origin();
    const Point centre(o.x + 320, o.y + 180);
    const Shade wall = Over(Of(WallColor), 2.0f / 3.0f, background);
    EXPECT_TRUE(Near(frame, centre.x, centre.y, wall));
    for (const Point& d : {Point(-12, -12), Point(12, 12), Point(-12, 12), Point(12, -12)})
        EXPECT_TRUE(Near(frame, centre.x + d.x, centre.y + d.y, wall)) << "inside the shrunk square";
    for (const Point& d : {Point(-15, 0), Point(15, 0), Point(0, -15), Point(0, 15)})
        EXPECT_TRUE(Near(frame, centre.x + d.x, centre.y + d.y, background)) << "outside it";
    EXPECT_TRUE(Near(frame, CellCorner(9, 6).x + 20, CellCorner(9, 6).y + 20, background))
        << "nothing left at the wall's old place";

    // The resting stone on its open cell (5, 1), bound for (1, 6): both at 40 * (3, 3.5), each
    // with alpha 2/3, the stone over the cell.
    const Shade cell = Over(Of(OpenColor), 2.0f / 3.0f, background);
    EXPECT_TRUE(Near(frame, o.x + 140, o.y + 160, Over(Of(StoneColor), 2.0f / 3.0f, cell)));
}

TEST_F(GameScreenRender, LeavingBlocksAndScoreTextsDrawnWhereTheBoardPutsThem)
{
    // In one frame a plate fills the hole (3, 0), a stone is collected on (6, 0) and another is lost
    // in the hole (9, 0).
    Start({"", "", "", "", "", "", "", "", "", "", "   P  S  S", "      *"});
    ASSERT_TRUE(RunUntil([&] { return TheBoard().GetStonesLeft() == 0; }));
    ASSERT_EQ(TheBoard().GetFillingPlates().size(), 1u);
    ASSERT_EQ(TheBoard().GetCollectedBlocks().size(), 1u);
    ASSERT_EQ(TheBoard().GetLostBlocks().size(), 1u);
    for (int i = 0; i < 4; ++i)
        Frame();
    const FramePixels frame = Shot("game-effects.png");
    const Shade background = PixelShade(frame, 799, 599);
    const Point o = Origin();

    // The plate fades out over the cell it opened, with its alpha eased.
    const Block& plate = *TheBoard().GetFillingPlates().front();
    ASSERT_GT(plate.Alpha, 0.2f);
    const float eased = (1.0f - std::cos(Pi * plate.Alpha)) / 2.0f;
    EXPECT_TRUE(Near(frame, o.x + 140, o.y + 20, Over(Of(PlateColor), eased, Of(OpenColor))));

    // The collected stone, centred on its cell, grown past its 40 units and fading over the cell.
    const Block& collected = *TheBoard().GetCollectedBlocks().front();
    ASSERT_GT(collected.Scale, 1.03f);
    EXPECT_TRUE(Near(frame, o.x + 260, o.y + 20, Over(Of(StoneColor), collected.Alpha, Of(TargetColor))));
    EXPECT_TRUE(Near(frame, o.x + 280, o.y + 20, Over(Of(StoneColor), collected.Alpha, background)))
        << "over the edge of its cell";

    // The lost stone, centred on its position + (20, 20) as it drifts down, faded by its scale.
    const Block& lost = *TheBoard().GetLostBlocks().front();
    ASSERT_GT(lost.Scale, 0.85f);
    EXPECT_TRUE(Near(frame, o.x + static_cast<int>(lost.Position.x) + 20,
                     o.y + static_cast<int>(std::floor(lost.Position.y + 20.0f)),
                     Over(Of(StoneColor), lost.Scale, background), 3.0f));

    // The score texts half way through their life: full size, upright, opaque, 22.5 units above
    // their anchors. Where they are is what changes when they are taken away.
    ASSERT_TRUE(RunUntil([&] { return TheBoard().GetPopups().front()->Progress >= 0.5f; }));
    ASSERT_EQ(TheBoard().GetPopups().size(), 2u);
    const FramePixels with = Shot("game-popups.png");
    Board::PopupList popups = std::move(Screen().GetBoard().GetPopups());
    Screen().GetBoard().GetPopups().clear();
    const FramePixels without = window->Draw([&] { manager.Draw(); });
    for (const auto& popup : popups)
    {
        SCOPED_TRACE(std::string(popup->Text.begin(), popup->Text.end()));
        ASSERT_EQ(popup->Scale, 1.0f);
        EXPECT_NEAR(popup->Offset.y, 22.5f, 0.5f);
        EXPECT_NEAR(popup->Angle, 0.0f, 0.5f);
        const float cx = o.x + popup->Position.x;
        const float cy = o.y + popup->Position.y + popup->Offset.y;
        int x0 = 800, x1 = -1, y0 = 600, y1 = -1;
        Shade brightest{0, 0, 0};
        for (int y = static_cast<int>(cy) - 30; y < static_cast<int>(cy) + 30; ++y)
            for (int x = static_cast<int>(cx) - 40; x < static_cast<int>(cx) + 40; ++x)
            {
                const Shade a = PixelShade(with, x, y);
                const Shade b = PixelShade(without, x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 6)
                    continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
                if (a.r + a.g + a.b > brightest.r + brightest.g + brightest.b)
                    brightest = a;
            }
        ASSERT_GE(x1, x0) << "the text is drawn";
        Font* tahoma = GetFont("Tahoma14");
        EXPECT_LE(x1 - x0, tahoma->Measure(popup->Text) + 2);
        EXPECT_NEAR((x0 + x1 + 1) / 2.0f, cx, 2.0f) << "centred on its anchor";
        EXPECT_NEAR((y0 + y1 + 1) / 2.0f, cy, 4.0f);
        EXPECT_GE(y0, cy - tahoma->GetHeight() / 2.0f - 1.0f);
        EXPECT_LE(y1, cy + tahoma->GetHeight() / 2.0f + 1.0f);
        EXPECT_TRUE(SameShade(brightest, White, 3.0f));
    }
}

class HintRender : public ScreenRenderTest
{
};

TEST_F(HintRender, DarkensTheScreenAndDrawsTheNinePartBoxWithItsShadowAndLines)
{
    Start(Showcase);
    ASSERT_TRUE(RunUntil([&] { return TheBoard().IsSettled() && TheBoard().GetPopups().empty(); }));
    const FramePixels before = Shot("game-before-hint.png");

    // The welcome hint, as on a first run.
    Screen().GetProgress().FirstRun = true;
    Frame(0.0f);
    ASSERT_EQ(Hint().GetState(), HintState::HintOpening);
    Font* font = GetFont("Calibri18");
    ASSERT_NE(font, nullptr);
    int widest = 0;
    for (const WideString& line : Hint().GetLines())
        widest = std::max(widest, font->Measure(line));
    const int w = widest + 40;
    const int h = 13 * 15 + 40;
    const int px = (800 - w) / 2;
    const int py = (600 - h) / 2;
    ASSERT_EQ(Hint().GetSize(), Point(w, h));

    // A quarter open: the darkening follows the eased fade, (1 - cos(pi / 4)) / 2.
    Frame(0.1f);
    ASSERT_FLOAT_EQ(Hint().GetFade(), 0.25f);
    const FramePixels opening = Shot("hint-opening.png");
    const float eased = (1.0f - std::cos(Pi / 4.0f)) / 2.0f;
    for (const Point& p : {Point(40, 60), Point(799, 599), Point(0, 0)})
        EXPECT_TRUE(
            Near(opening, p.x, p.y, Over({0, 0, 0}, 191.0f / 255.0f * eased, PixelShade(before, p.x, p.y))));

    ASSERT_TRUE(RunUntil([&] { return Hint().GetState() == HintState::HintShown; }));
    const FramePixels frame = Shot("hint.png");

    // Everywhere outside the box and its shadow the screen is darkened by black of alpha 191.
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
        {
            if (x >= px && x < px + w + 2 && y >= py - 2 && y < py + h)
                continue;
            wrong += !Near(frame, x, y, Over({0, 0, 0}, 191.0f / 255.0f, PixelShade(before, x, y)));
        }
    EXPECT_EQ(wrong, 0) << "pixels not darkened as expected";

    // The nine parts, each tinted (95, 95, 95): corners 16 x 16, edges 16 wide, the centre between.
    const Color tint(95, 95, 95);
    struct Part
    {
        const char* what;
        int x, y; // a pixel of the part, relative to the box
        int v, u; // its colour in the frame image
    };
    const Part parts[] = {
        {"bottom-left corner", 0, 0, 0, 0},
        {"bottom-left corner", 14, 14, 0, 0},
        {"bottom-right corner", w - 1, 0, 0, 2},
        {"bottom-right corner", w - 15, 14, 0, 2},
        {"top-left corner", 0, h - 1, 2, 0},
        {"top-left corner", 14, h - 15, 2, 0},
        {"top-right corner", w - 1, h - 1, 2, 2},
        {"top-right corner", w - 15, h - 15, 2, 2},
        {"left edge", 8, h / 2, 1, 0},
        {"right edge", w - 8, h / 2, 1, 2},
        {"top edge", w / 2, h - 8, 2, 1},
        {"bottom edge", w / 2, 8, 0, 1},
        {"centre, right of the lines", w - 18, 18, 1, 1},
    };
    for (const Part& part : parts)
        EXPECT_TRUE(Near(frame, px + part.x, py + part.y, Tint(FrameParts[part.v][part.u], tint)))
            << part.what;

    // The box's shadow: the frame tinted (95, 95, 95, 63), two units right and down.
    const float shadowAlpha = 63.0f / 255.0f;
    const auto darkened = [&](int x, int y) {
        return Over({0, 0, 0}, 191.0f / 255.0f, PixelShade(before, x, y));
    };
    EXPECT_TRUE(Near(frame, px + w / 2, py - 1,
                     Over(Tint(FrameParts[0][1], tint), shadowAlpha, darkened(px + w / 2, py - 1))))
        << "under the bottom edge";
    EXPECT_TRUE(Near(frame, px + w + 1, py + h / 2,
                     Over(Tint(FrameParts[1][2], tint), shadowAlpha, darkened(px + w + 1, py + h / 2))))
        << "right of the right edge";
    EXPECT_TRUE(Near(frame, px + w + 1, py - 2,
                     Over(Tint(FrameParts[0][2], tint), shadowAlpha, darkened(px + w + 1, py - 2))))
        << "the shadow's corner";
    for (const Point& p : {Point(px + w + 2, py + h / 2), Point(px + w / 2, py - 3), Point(px + 1, py - 1),
                           Point(px + w + 1, py + h - 1)})
        EXPECT_TRUE(Near(frame, p.x, p.y, darkened(p.x, p.y)))
            << "beyond the shadow at " << p.x << "," << p.y;
    EXPECT_TRUE(Near(frame, px + w - 1, py + h - 2, Tint(FrameParts[2][2], tint)))
        << "the box over its shadow";

    // The lines: (215, 215, 215) over a shadow of (27, 27, 27) half a unit right and down, line i at
    // (20, h - 20 - 15 (i + 1)) in the box, over the box's flat centre.
    const FramePixels expected = window->Draw(
        [&]
        {
            glDisable(GL_TEXTURE_2D);
            PushColor(Color(95, 95, 95));
            FillRect(Rect(0, 0, 800, 600));
            PopColor();
            glEnable(GL_TEXTURE_2D);
            font->Bind();
            const auto& lines = Hint().GetLines();
            const auto drawLines = [&](const Color& color, float dx, float dy)
            {
                PushColor(color);
                for (std::size_t i = 0; i < lines.size(); ++i)
                    font->Draw(lines[i], static_cast<float>(px + 20) + dx,
                               static_cast<float>(py + h - 20 - 15 * static_cast<int>(i + 1)) + dy);
                PopColor();
            };
            drawLines(Color(27, 27, 27), 0.5f, -0.5f); // every shadow first
            drawLines(Color(215, 215, 215), 0.0f, 0.0f);
        });
    const Box centre{px + 17, py + 17, px + w - 17, py + h - 17};
    EXPECT_GT(InkedPixels(frame, centre, Tint(FrameParts[1][1], tint)), 2000);
    EXPECT_TRUE(SameInside(frame, expected, centre));
    EXPECT_TRUE(SameShade(Brightest(frame, centre), Color(215, 215, 215)));
}

class MenuRender : public ScreenRenderTest
{
protected:
    // A seed under which the caption starts at the palette's entry.
    static unsigned SeedFor(int entry)
    {
        for (unsigned seed = 1;; ++seed)
        {
            SeedRandom(seed);
            if (RandomInt(6) == entry)
                return seed;
        }
    }
};

TEST_F(MenuRender, TitlePlatesLevelAndCaptionInTheirColoursAndPlaces)
{
    SeedRandom(SeedFor(2)); // the caption starts at (255, 0, 255) and moves towards (0, 255, 255)
    PlayerFile(false);
    LevelFile(Showcase);
    LoadScreens();
    Frame(0.0f);
    const FramePixels frame = Shot("menu.png");
    const Shade background = PixelShade(frame, 0, 0);

    // Seven plates of (191, 191, 191), 40 units square.
    const Point plates[] = {{1, 1}, {41, 1}, {1, 41}, {81, 1}, {1, 559}, {1, 519}, {759, 559}};
    for (const Point& p : plates)
    {
        EXPECT_TRUE(Near(frame, p.x + 20, p.y + 20, OpenColor)) << p.x << "," << p.y;
        EXPECT_TRUE(Near(frame, p.x, p.y, OpenColor)) << p.x << "," << p.y;
        EXPECT_TRUE(Near(frame, p.x + 39, p.y + 39, OpenColor)) << p.x << "," << p.y;
    }
    for (const Point& p :
         {Point(0, 0), Point(121, 21), Point(41, 81), Point(61, 61), Point(799, 599), Point(758, 579)})
        EXPECT_TRUE(Near(frame, p.x, p.y, background)) << "no plate at " << p.x << "," << p.y;

    // The title with its two-step shadow, the level line and the caption, each where it belongs.
    Font* title = GetFont("Cambria128");
    Font* calibri = GetFont("Calibri18");
    Font* caption = GetFont("Cambria30");
    ASSERT_TRUE(title && calibri && caption);
    const WideString level = u"Уровень 1.";
    // The address is wider than the corner it was laid out for: it ends 10 units before the edge.
    const int captionX = std::min(710, 790 - caption->Measure(MenuWidget::Caption));
    const Color magenta(255, 0, 255);
    const FramePixels expected = window->Draw(
        [&]
        {
            title->Bind();
            PushColor(Color(95, 95, 95));
            PushColor(Color(127, 127, 127));
            title->Draw(u"Vastrel", 192, 348);
            PopColor();
            title->Draw(u"Vastrel", 191, 349);
            PopColor();
            title->Draw(u"Vastrel", 190, 350);
            calibri->Bind();
            PushColor(Color(191, 191, 191));
            calibri->Draw(level, 365, 310);
            PopColor();
            caption->Bind();
            PushColor(magenta);
            Shadowed(*caption, MenuWidget::Caption, static_cast<float>(captionX), 12.0f, StatusShadow, 1.0f,
                     -1.0f);
            PopColor();
        });
    const Box titleBox{186, 344, 194 + title->Measure(u"Vastrel"), 352 + title->GetHeight()};
    const Box levelBox{361, 305, 369 + calibri->Measure(level), 314 + calibri->GetHeight()};
    const Box captionBox{captionX - 4, 5, 800, 16 + caption->GetHeight()};
    for (const Box& box : {titleBox, levelBox, captionBox})
    {
        EXPECT_GT(InkedPixels(frame, box, background), 50);
        EXPECT_TRUE(SameInside(frame, expected, box));
    }
    EXPECT_TRUE(SameShade(Brightest(frame, titleBox), White));
    EXPECT_TRUE(SameShade(Brightest(frame, levelBox), OpenColor));
    EXPECT_TRUE(SameShade(Brightest(frame, captionBox), magenta));

    // Half way to the next colour: the channels' mean, halves rounded up.
    Frame(2.5f);
    EXPECT_TRUE(SameShade(Brightest(Shot("menu-caption.png"), captionBox), Color(128, 128, 255)));
}

} // namespace
