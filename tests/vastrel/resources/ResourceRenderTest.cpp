#include "LogCapture.h"
#include "PngFixture.h"
#include "RecordingDevice.h"
#include "RenderWindow.h"
#include "TempFolder.h"
#include "frame/OpenGLDevice.h"
#include "resources/Image.h"
#include "resources/ResourceManagerClass.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

// One 800 × 600 frame drawn with the baked fonts and textures in a hidden window (llvmpipe under
// Xvfb), read back before the swap and saved to the build's screenshots folder.

using namespace Engine;

namespace
{

// The frame read back, with the ink tests the checks below use.
struct Frame
{
    TestSupport::FramePixels pixels;

    const std::uint8_t* At(int x, int y) const { return pixels.At(x, y); }
    bool Lit(int x, int y) const { return At(x, y)[0] + At(x, y)[1] + At(x, y)[2] > 150; }
    // The lit columns' extent inside a box: first and last lit column, -1 when none.
    std::pair<int, int> LitColumns(int x0, int y0, int x1, int y1) const
    {
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (Lit(x, y))
                {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

// The OpenGL device as if the implementation had no non-power-of-two textures.
class PowerOfTwoDevice : public OpenGLDevice
{
public:
    bool IsNonPowerOfTwoSupported() override { return false; }
};

class ResourceRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        Previous = buffer;
        ASSERT_EQ(chdir(VASTREL_RUN_DIR), 0);
    }
    void TearDown() override { EXPECT_EQ(chdir(Previous.c_str()), 0); }

    TestSupport::LogCapture log;
    std::string Previous;
};

struct Line
{
    const char* font;
    std::u16string text;
    int y;
};

TEST_F(ResourceRenderTest, RussianTextInEveryFontAndTexturesTintedByTheColourStack)
{
    TestSupport::RenderWindow window;
    ASSERT_TRUE(window.IsOpen());

    ResourceManagerClass manager;
    ResourceManager = &manager;
    manager.LoadTextures("Textures.xml");
    manager.LoadFonts("Fonts.xml");
    ASSERT_EQ(log.Body(), "");
    // The same button once more through the padded path.
    PowerOfTwoDevice powerOfTwo;
    GraphicsDevice::SetCurrent(&powerOfTwo);
    Texture padded("padded", "Textures/button_start_normal.png");
    padded.Upload(true);
    GraphicsDevice::SetCurrent(nullptr);
    ASSERT_EQ(padded.GetTexWidth(), 256);
    ASSERT_EQ(padded.GetTexHeight(), 64);

    const Line lines[] = {
        {"Tahoma14", u"Съешь же ещё этих мягких французских булок, да выпей чаю.", 572},
        {"Calibri18", u"Уровень «Осьминог» пройден. Всё ещё нужно провести…", 545},
        {"Cambria20", u"Добро пожаловать в Vastrel! Ю-ю-ю-ю ху-у-у-у! – AVATAR", 512},
        {"Cambria30", u"Проигрыш. Попробуй ещё раз — Ёж Жёлтый", 468},
        {"Cambria45", u"Кликни и начни игру!", 405},
    };
    const std::u16string title = u"ТЯ";
    Frame frame;
    frame.pixels = window.Draw(
        [&]
        {
            PushColor(Color(255, 214, 64));
            for (const Line& line : lines)
            {
                Font* font = GetFont(line.font);
                font->Bind();
                font->Draw(line.text, 10, line.y);
            }
            PopColor();
            Font* big = GetFont("Cambria128");
            big->Bind();
            big->Draw(title, 10, 230);

            // Plates tinted red, gray and yellow as the board tints them.
            Texture* plate = GetTexture("field_plate");
            plate->Bind();
            const Color tints[] = {Color(220, 40, 40), Color(150, 150, 150), Color(240, 220, 40)};
            for (int i = 0; i < 3; ++i)
            {
                PushColor(tints[i]);
                DrawQuad(Rect(300 + i * 40, 250, 40, 40), plate->Coords);
                PopColor();
            }
            const char* buttons[] = {"button_left_normal", "button_right_hover", "button_replay_pressed",
                                     "button_back_normal"};
            for (int i = 0; i < 4; ++i)
            {
                Texture* button = GetTexture(buttons[i]);
                button->Bind();
                button->Draw(300 + i * 70, 170);
            }
            Texture* start = GetTexture("button_start_normal");
            start->Bind();
            start->Draw(300, 100);
            padded.Bind();
            padded.Draw(520, 100);
            Texture* hint = GetTexture("field_hint");
            hint->Bind();
            hint->Draw(600, 250);
            // The frame stretched as a nine-part panel of 300 × 80 at (480, 10), with dark text.
            const float cuts[4] = {0, 16, 48, 64};
            const float xs[4] = {480, 496, 764, 780};
            const float ys[4] = {10, 26, 74, 90};
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    DrawQuad(
                        xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row],
                        TexCoords(cuts[column] / hint->GetTexWidth(), cuts[column + 1] / hint->GetTexWidth(),
                                  cuts[row] / hint->GetTexHeight(), cuts[row + 1] / hint->GetTexHeight()));
            PushColor(Color(40, 40, 60));
            Font* small = GetFont("Cambria20");
            small->Bind();
            small->Draw(u"Молодец, уровень пройден!", 510, 38);
            PopColor();
        });
    frame.pixels.Save(SCREENSHOT_DIR, "resources.png");

    // Every line is drawn whole: its ink spans the measured width within the glyph margins, and
    // its colour is the pushed yellow.
    for (const Line& line : lines)
    {
        SCOPED_TRACE(line.font);
        Font* font = GetFont(line.font);
        const int width = font->Measure(line.text);
        const auto columns = frame.LitColumns(0, line.y, 800, line.y + font->GetHeight());
        EXPECT_NEAR(columns.first, 10, font->GetSpacing().x + 2);
        EXPECT_NEAR(columns.second, 10 + width, font->GetSpacing().x + 4);
        int yellow = 0, other = 0;
        for (int x = columns.first; x <= columns.second; ++x)
            for (int y = line.y; y < line.y + font->GetHeight(); ++y)
                if (frame.Lit(x, y))
                {
                    const std::uint8_t* p = frame.At(x, y);
                    (p[0] >= p[1] && p[1] > p[2] * 2 ? yellow : other) += 1;
                }
        EXPECT_GT(yellow, 100);
        EXPECT_EQ(other, 0);
    }

    // Upright: the "Т" has its bar at the top and its stem at the bottom.
    {
        Font* big = GetFont("Cambria128");
        const int stemWidth = [&]
        {
            const auto c = frame.LitColumns(0, 240, 10 + big->FindChar(u'Т')->width, 250);
            return c.second - c.first;
        }();
        const auto bar = frame.LitColumns(0, 320, 10 + big->FindChar(u'Т')->width, 330);
        EXPECT_GT(bar.second - bar.first, 3 * stemWidth);
    }

    // Plates: each tint shows in the middle of its plate.
    const std::uint8_t* red = frame.At(320, 270);
    EXPECT_GT(red[0], 150);
    EXPECT_LT(red[1], 60);
    const std::uint8_t* gray = frame.At(360, 270);
    EXPECT_NEAR(gray[0], gray[2], 12);
    EXPECT_GT(gray[0], 100);
    const std::uint8_t* yellow = frame.At(400, 270);
    EXPECT_GT(yellow[1], 150);
    EXPECT_LT(yellow[2], 60);

    // Round buttons are blue inside and leave their corners to the background.
    for (int i = 0; i < 4; ++i)
    {
        const std::uint8_t* centre = frame.At(300 + i * 70 + 10, 170 + 32);
        EXPECT_GT(centre[2], centre[0]) << i;
        const std::uint8_t* corner = frame.At(300 + i * 70 + 1, 170 + 1);
        EXPECT_EQ(corner[0] + corner[1] + corner[2], 0) << i;
    }
    // The stretched panel: its fill in the middle, its border on the edges, background outside.
    const std::uint8_t* fill = frame.At(630, 75);
    EXPECT_GT(fill[0], 230);
    EXPECT_GT(fill[2], 200);
    const std::uint8_t* border = frame.At(630, 11);
    EXPECT_LT(border[0], 80);
    const std::uint8_t* outside = frame.At(480, 10);
    EXPECT_LT(outside[0] + outside[1] + outside[2], 150);

    // The padded copy of the menu button looks like the original.
    int differences = 0;
    for (int y = 100; y < 148; ++y)
        for (int x = 0; x < 192; ++x)
            for (int c = 0; c < 3; ++c)
                differences += std::abs(frame.At(300 + x, y)[c] - frame.At(520 + x, y)[c]) > 2;
    EXPECT_EQ(differences, 0);

    EXPECT_EQ(log.Body(), "");
    ResourceManager = nullptr;
}

// Text in every baked font, drawn from textures padded to powers of two (a driver without
// non-power-of-two textures), shows exactly what the same text drawn from the unpadded atlases
// shows: the atlases' margins are transparent, so they stay alpha only when padded.
TEST_F(ResourceRenderTest, BakedTextDrawsTheSameFromPaddedAtlases)
{
    TestSupport::RenderWindow window;
    ASSERT_TRUE(window.IsOpen());
    ResourceManagerClass unpadded;
    unpadded.LoadFonts("Fonts.xml");
    PowerOfTwoDevice powerOfTwo;
    GraphicsDevice::SetCurrent(&powerOfTwo);
    ResourceManagerClass padded;
    padded.LoadFonts("Fonts.xml");
    GraphicsDevice::SetCurrent(nullptr);
    ASSERT_EQ(log.Body(), "");

    const Line lines[] = {
        {"Tahoma14", u"Съешь же ещё этих мягких французских булок, да выпей чаю.", 572},
        {"Calibri18", u"Уровень «Осьминог» пройден. Всё ещё нужно провести…", 545},
        {"Cambria20", u"Добро пожаловать в Vastrel! – AVATAR", 512},
        {"Cambria30", u"Проигрыш. Попробуй ещё раз — Ёж", 468},
        {"Cambria45", u"Кликни и начни игру!", 405},
        {"Cambria128", u"ТЯжQ", 230},
    };
    int grown = 0;
    for (const Line& line : lines)
    {
        const Texture& atlas = *padded.Fonts().at(line.font)->GetTexture();
        EXPECT_EQ(atlas.GetTexHeight() & (atlas.GetTexHeight() - 1), 0) << line.font;
        grown += atlas.GetTexHeight() > atlas.GetHeight();
        GLint storage = -1;
        glBindTexture(GL_TEXTURE_2D, atlas.Id);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &storage);
        EXPECT_EQ(storage, 0) << line.font << ": the padded atlas keeps colour channels";
    }
    ASSERT_GT(grown, 0) << "no atlas was padded: the test shows nothing";

    const auto draw = [&](const ResourceManagerClass& fonts)
    {
        return window.Draw(
            [&]
            {
                for (const Line& line : lines)
                {
                    Font& font = *fonts.Fonts().at(line.font);
                    font.Bind();
                    font.Draw(line.text, 10, line.y);
                }
            });
    };
    const TestSupport::FramePixels expected = draw(unpadded);
    const TestSupport::FramePixels drawn = draw(padded);
    expected.Save(SCREENSHOT_DIR, "text-unpadded.png");
    drawn.Save(SCREENSHOT_DIR, "text-padded.png");
    int inked = 0;
    int differences = 0;
    for (std::size_t i = 0; i < expected.rgba.size(); i += 4)
    {
        inked += expected.rgba[i] > 128;
        for (int c = 0; c < 3; ++c)
            differences += expected.rgba[i + c] != drawn.rgba[i + c];
    }
    EXPECT_GT(inked, 20000);
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(log.Body(), "");
}

// Every baked font holds what the game's texts use: ASCII, Cyrillic and the typographic marks.
TEST_F(ResourceRenderTest, BakedFontsHoldEveryCharacterOfTheTexts)
{
    TestSupport::RecordingDevice device;
    ResourceManagerClass manager;
    manager.LoadFonts("Fonts.xml");
    const char* names[] = {"Cambria20", "Cambria30", "Cambria45", "Cambria128", "Tahoma14", "Calibri18"};
    std::vector<int> codes;
    for (int c = 0x20; c <= 0x7E; ++c)
        codes.push_back(c);
    for (int c = 0x400; c <= 0x45F; ++c)
        codes.push_back(c);
    for (int c : {0xAB, 0xBB, 0x2013, 0x2014, 0x2026})
        codes.push_back(c);
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        const auto found = manager.Fonts().find(name);
        ASSERT_NE(found, manager.Fonts().end());
        const Font& font = *found->second;
        EXPECT_TRUE(font.GetHasPairs());
        EXPECT_TRUE(font.GetKerning());
        for (const int code : codes)
            EXPECT_TRUE(font.HasChar(code)) << code;
        // The font's own kerning reaches the description: "AV" sits tighter than its advances.
        EXPECT_LT(font.Measure(u"AV"), font.FindChar('A')->width + font.FindChar('V')->width);
    }
    EXPECT_EQ(log.Body(), "");
}

// No glyph is cut at its cell's edge and no two cells share a pixel: the outermost rows and columns
// of every cell are clear in the atlas.
TEST_F(ResourceRenderTest, BakedGlyphCellsHoldWholeGlyphs)
{
    TestSupport::RecordingDevice device;
    ResourceManagerClass manager;
    manager.LoadFonts("Fonts.xml");
    ASSERT_EQ(manager.Fonts().size(), 6u);
    for (const auto& entry : manager.Fonts())
    {
        SCOPED_TRACE(entry.first);
        const Font& font = *entry.second;
        Image atlas;
        ASSERT_TRUE(atlas.LoadPng(font.GetTexture()->GetPath()));
        ASSERT_EQ(atlas.Format, FormatAlpha) << "white glyphs, kept as their alpha";
        const auto alpha = [&](int x, int y)
        { return atlas.Pixels[static_cast<std::size_t>(y) * atlas.Width + x]; };
        std::vector<bool> used(static_cast<std::size_t>(atlas.Width) * atlas.Height, false);
        int inked = 0;
        for (int code = 0; code < 0x10000; ++code)
        {
            const Glyph* glyph = font.FindChar(code);
            if (!glyph)
                continue;
            // The cell in atlas pixels, rows bottom first as decoded.
            const int x0 = static_cast<int>(std::lround(glyph->coords.u0 * atlas.Width));
            const int x1 = static_cast<int>(std::lround(glyph->coords.u1 * atlas.Width));
            const int y0 = static_cast<int>(std::lround(glyph->coords.v0 * atlas.Height));
            const int y1 = static_cast<int>(std::lround(glyph->coords.v1 * atlas.Height));
            ASSERT_EQ(x1 - x0, glyph->quad.w) << code;
            ASSERT_EQ(y1 - y0, glyph->quad.h) << code;
            int edge = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                {
                    const std::size_t at = static_cast<std::size_t>(y) * atlas.Width + x;
                    EXPECT_FALSE(used[at]) << "cells overlap at " << code;
                    used[at] = true;
                    if (x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1)
                        edge += alpha(x, y);
                    else
                        inked += alpha(x, y) > 0;
                }
            EXPECT_EQ(edge, 0) << "glyph " << code << " touches its cell's edge";
        }
        EXPECT_GT(inked, 1000);
    }
}

// The denser pictures for magnified screens: every texture has one and every font up to the
// menu title's, each exactly twice its plain picture; each glyph of a denser atlas lies inside its
// cell, clear of the edges, with its ink where the plain glyph has it: centres within two pixels,
// as far as the hinting of the plain size moves small marks (quotes, the degree sign) to the grid.
TEST_F(ResourceRenderTest, BakedDenserPicturesMatchThePlainOnes)
{
    TestSupport::RecordingDevice device;
    ResourceManagerClass manager;
    manager.SetDensity(2);
    manager.LoadTextures("Textures.xml");
    manager.LoadTextures("Textures/Labels.xml");
    manager.LoadFonts("Fonts.xml");
    ASSERT_GT(manager.Textures().size(), 40u);
    for (const auto& entry : manager.Textures())
        EXPECT_EQ(entry.second->GetDensity(), 2) << entry.first;

    for (const auto& entry : manager.Fonts())
    {
        SCOPED_TRACE(entry.first);
        const Font& font = *entry.second;
        EXPECT_EQ(font.GetTexture()->GetDensity(), entry.first == "Cambria128" ? 1 : 2);
        if (font.GetTexture()->GetDensity() == 1)
            continue;
        Image plain, dense;
        ASSERT_TRUE(plain.LoadPng(font.GetTexture()->GetPath()));
        ASSERT_TRUE(dense.LoadPng(Texture::DensePath(font.GetTexture()->GetPath(), 2)));
        ASSERT_EQ(dense.Width, plain.Width * 2);
        ASSERT_EQ(dense.Height, plain.Height * 2);
        ASSERT_EQ(dense.Format, FormatAlpha);
        // The ink's centre of a cell of an atlas, in plain pixels, and whether any ink is on its edge.
        const auto ink =
            [](const Image& atlas, int scale, const Glyph& glyph, double& cx, double& cy, int& edge)
        {
            const int x0 = static_cast<int>(std::lround(glyph.coords.u0 * atlas.Width));
            const int x1 = static_cast<int>(std::lround(glyph.coords.u1 * atlas.Width));
            const int y0 = static_cast<int>(std::lround(glyph.coords.v0 * atlas.Height));
            const int y1 = static_cast<int>(std::lround(glyph.coords.v1 * atlas.Height));
            double total = 0;
            cx = cy = 0;
            edge = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                {
                    const int a = atlas.Pixels[static_cast<std::size_t>(y) * atlas.Width + x];
                    total += a;
                    cx += a * (x - x0 + 0.5);
                    cy += a * (y - y0 + 0.5);
                    if (x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1)
                        edge += a;
                }
            if (total > 0)
            {
                cx /= total * scale;
                cy /= total * scale;
            }
            return total;
        };
        int compared = 0;
        for (int code = 0; code < 0x10000; ++code)
        {
            const Glyph* glyph = font.FindChar(code);
            if (!glyph)
                continue;
            double px = 0, py = 0, dx = 0, dy = 0;
            int plainEdge = 0, denseEdge = 0;
            const double plainInk = ink(plain, 1, *glyph, px, py, plainEdge);
            const double denseInk = ink(dense, 2, *glyph, dx, dy, denseEdge);
            EXPECT_EQ(denseEdge, 0) << "glyph " << code << " touches its cell's edge";
            if (plainInk == 0)
                continue;
            ASSERT_GT(denseInk, 0) << code;
            EXPECT_NEAR(dx, px, 2.0) << code;
            EXPECT_NEAR(dy, py, 2.0) << code;
            ++compared;
        }
        EXPECT_GT(compared, 150);
    }
}

// A baked glyph atlas is kept as alpha only; drawn tinted, at its size and shrunk and turned with
// linear filtering, it shows what the same pixels kept as RGBA show, within one level of rounding.
TEST_F(ResourceRenderTest, AlphaOnlyAtlasDrawsLikeItsRgbaPixels)
{
    TestSupport::RenderWindow window;
    ASSERT_TRUE(window.IsOpen());
    ResourceManagerClass manager;
    manager.LoadFonts("Fonts.xml");
    const Font& font = *manager.Fonts().at("Cambria45");
    const Texture& atlas = *font.GetTexture();
    Image pixels;
    ASSERT_TRUE(pixels.Decode(atlas.GetPath(), true));
    ASSERT_EQ(pixels.Format, FormatAlpha);
    std::vector<std::uint8_t> white(static_cast<std::size_t>(pixels.Width) * pixels.Height * 4, 255);
    for (std::size_t i = 0; i < white.size() / 4; ++i)
        white[i * 4 + 3] = pixels.Pixels[i];
    GLuint rgba = 0;
    glGenTextures(1, &rgba);
    glBindTexture(GL_TEXTURE_2D, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.Width, pixels.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 white.data());
    GLint storage = 0;
    glBindTexture(GL_TEXTURE_2D, atlas.Id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &storage);
    EXPECT_EQ(storage, 0) << "the atlas keeps no colour channels";

    const auto draw = [&](GLuint id)
    {
        return window.Draw(
            [&]
            {
                glBindTexture(GL_TEXTURE_2D, id);
                PushColor(Color(255, 200, 40));
                DrawQuad(10, 10, 380, 580, atlas.Coords);
                glPushMatrix();
                glTranslatef(600.0f, 300.0f, 0.0f);
                glRotatef(17.0f, 0.0f, 0.0f, 1.0f);
                PushAlpha(0.6f);
                DrawQuad(-150.3f, -220.7f, 300.0f, 440.0f, atlas.Coords);
                PopColor();
                glPopMatrix();
                PopColor();
            });
    };
    const TestSupport::FramePixels alphaOnly = draw(atlas.Id);
    const TestSupport::FramePixels full = draw(rgba);
    glDeleteTextures(1, &rgba);
    int inked = 0;
    int largest = 0;
    for (std::size_t i = 0; i < full.rgba.size(); i += 4)
    {
        inked += full.rgba[i] > 0;
        for (int c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(full.rgba[i + c] - alphaOnly.rgba[i + c]));
    }
    EXPECT_GT(inked, 20000);
    EXPECT_LE(largest, 1);
    EXPECT_EQ(log.Body(), "");
}

// Rows of the pixel block are tightly packed: an RGB image five pixels wide (15 bytes a row) and
// an alpha image three wide reach the texture without a skew, whatever the unpacking default.
TEST_F(ResourceRenderTest, NarrowRowsUploadWithoutSkew)
{
    TestSupport::RenderWindow window;
    ASSERT_TRUE(window.IsOpen());
    TestSupport::TempFolder folder;
    TestSupport::PngFixture rgb;
    rgb.width = 5;
    rgb.height = 3;
    rgb.colorType = PNG_COLOR_TYPE_RGB;
    for (int i = 0; i < 15; ++i)
        rgb.pixels.insert(rgb.pixels.end(),
                          {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(200 - i * 9),
                           static_cast<std::uint8_t>(i % 2 ? 255 : 40)});
    rgb.Write(folder.File("rgb.png"));
    Texture texture("rgb", folder.File("rgb.png"));
    texture.Upload(false);
    ASSERT_TRUE(texture.IsUploaded());
    const TestSupport::FramePixels frame = window.Draw(
        [&]
        {
            texture.Bind();
            glDisable(GL_BLEND);
            texture.Draw(100, 100);
            glEnable(GL_BLEND);
        });
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
        {
            // The file's top row is drawn highest.
            const std::uint8_t* expected = &rgb.pixels[static_cast<std::size_t>((2 - y) * 5 + x) * 3];
            const std::uint8_t* drawn = frame.At(100 + x, 100 + y);
            EXPECT_TRUE(drawn[0] == expected[0] && drawn[1] == expected[1] && drawn[2] == expected[2])
                << x << "," << y;
        }
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4) << "the default is left as it was";
    EXPECT_EQ(log.Body(), "");
}

} // namespace
