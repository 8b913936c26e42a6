/*
 * Checks how a font is built from an XML description and the picture beside it, and how it then
 * measures and draws text. Each test adjusts the pieces of a description, has the fixture write
 * and load it, and compares glyph cells, widths, recorded quads or log reports with values worked
 * out by hand. The fixture supplies a plain white picture, a recording graphics device in place of
 * a real one and a log capture, so both the drawing and the complaints can be inspected. The later
 * tests cover missing characters, broken descriptions and numbers out of range.
 */
#include "resources/Font.h"
#include "LogCapture.h"
#include "PngFixture.h"
#include "RecordingDevice.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <png.h>

using namespace Engine;

namespace
{

// The description of a small font: 'A' (65) 7 wide at (10, 20), 'V' (86) 8 wide at (30, 20),
// and 'V' kerned by -2 after 'A'. Pieces can be swapped for the broken variants.
struct Description
{
    // Left without its closing bracket, so that the kerning attribute can still be appended;
    // Text() closes the tag.
    std::string root = "<Font name=\"Test14\" height=\"14\"";
    std::string kerning = "";
    std::string spacing = "<Spacing x=\"1\" y=\"1\"/>";
    std::string chars = "<Chars count=\"2\"><Char code=\"65\" width=\"7\" x=\"10\" y=\"20\"/>"
                        "<Char code=\"86\" width=\"8\" x=\"30\" y=\"20\"/></Chars>";
    std::string pairs = "<Pairs count=\"1\"><Pair a=\"65\" b=\"86\" offset=\"-2\"/></Pairs>";

    std::string Text() const { return root + kerning + ">" + spacing + chars + pairs + "</Font>"; }
};

class FontTest : public ::testing::Test
{
protected:
    // The picture is 256 by 256, so a texture coordinate is simply the pixel divided by 256. RGBA
    // takes four bytes a pixel, hence the size of the buffer.
    FontTest()
    {
        TestSupport::PngFixture png;
        png.width = 256;
        png.height = 256;
        png.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        png.pixels.assign(256 * 256 * 4, 255);
        png.Write(folder.File("font.png"));
    }

    // Writes the description next to the image and loads it.
    std::unique_ptr<Font> Load(const Description& description)
    {
        // Overwrites the description of an earlier Load in the same test; fonts loaded before keep
        // what they have read. The description names no picture: the font takes "font.png" from
        // beside "font.xml".
        folder.Write("font.xml", description.Text());
        auto font = std::make_unique<Font>(folder.File("font.xml"));
        // Constructing the font only sets its path; the description is read here.
        font->Load();
        return font;
    }

    // These members outlive the fonts, which are locals of the test bodies, so the device is still
    // there when a font is destroyed.
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    TestSupport::RecordingDevice device;
};

TEST_F(FontTest, GlyphQuadAndCoordsFollowTheDescription)
{
    auto font = Load(Description());
    EXPECT_EQ(font->GetName(), "Test14");
    EXPECT_EQ(font->GetHeight(), 14);
    EXPECT_EQ(font->GetSpacing(), Point(1, 1));
    ASSERT_NE(font->GetTexture(), nullptr);
    EXPECT_TRUE(font->GetTexture()->IsUploaded());
    EXPECT_EQ(font->GetTexture()->GetPath(), folder.File("font.png"));

    const Glyph* a = font->FindChar('A');
    ASSERT_NE(a, nullptr);
    // The spacing of 1 widens the cell on each side: it starts at -1, and 7 by 14 becomes 9 by 16.
    EXPECT_EQ(a->quad, Rect(-1, -1, 9, 16));
    // Across, the cell runs from pixel 10 to 10 + 9 = 19. Rows count from the picture's bottom: y
    // = 20 from the top is 256 - 20 = 236, and 16 rows further down is 220.
    EXPECT_FLOAT_EQ(a->coords.u0, 10.0f / 256);
    EXPECT_FLOAT_EQ(a->coords.u1, 19.0f / 256);
    EXPECT_FLOAT_EQ(a->coords.v0, 220.0f / 256);
    EXPECT_FLOAT_EQ(a->coords.v1, 236.0f / 256);
    EXPECT_TRUE(font->HasChar('V'));
    EXPECT_FALSE(font->HasChar('B'));
    // Asking with HasChar for the absent 'B' leaves no report, unlike GetChar.
    EXPECT_EQ(log.Body(), "");
}

// An image 200 rows tall is padded to 256 where the driver has no non-power-of-two textures; the
// cell at y = 20 from the image's top still selects the image's rows 164 to 180 from the bottom.
TEST_F(FontTest, CellsStayOnTheImageInsideAPaddedTexture)
{
    TestSupport::PngFixture png;
    png.width = 256;
    png.height = 200;
    png.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    png.pixels.assign(256 * 200 * 4, 255);
    png.Write(folder.File("font.png"));
    struct Case
    {
        bool nonPowerOfTwo;
        int texHeight;
    };
    for (const Case& c : {Case{true, 200}, Case{false, 256}})
    {
        SCOPED_TRACE(c.nonPowerOfTwo);
        // Set before the load, because the texture is padded or not when it is uploaded.
        device.NonPowerOfTwo = c.nonPowerOfTwo;
        auto font = Load(Description());
        ASSERT_EQ(font->GetTexture()->GetTexHeight(), c.texHeight);
        const Glyph* a = font->FindChar('A');
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->coords.u0, 10.0f / 256);
        EXPECT_FLOAT_EQ(a->coords.u1, 19.0f / 256);
        // 200 - 20 = 180 and 180 - 16 = 164 in both cases. Padding changes only the divisor, from
        // 200 to 256; dividing by the picture's height in the padded case would select the wrong
        // rows.
        EXPECT_FLOAT_EQ(a->coords.v0, 164.0f / static_cast<float>(c.texHeight));
        EXPECT_FLOAT_EQ(a->coords.v1, 180.0f / static_cast<float>(c.texHeight));
    }
    EXPECT_EQ(log.Body(), "");
}

TEST_F(FontTest, KerningOnOffAndWithoutPairs)
{
    Description off;
    // Turned off in the description, but its pairs are still there.
    off.kerning = " kerning=\"false\"";
    Description noPairs;
    noPairs.pairs = "";
    const std::u16string text = u"AV";

    auto kerned = Load(Description());
    EXPECT_TRUE(kerned->GetKerning());
    EXPECT_EQ(kerned->Measure(text), 7 + 8 - 2);
    EXPECT_EQ(kerned->Measure(u"VA"), 15); // the pair is ordered
    // The switch acts on the next measure, without loading again.
    kerned->SetKerning(false);
    EXPECT_EQ(kerned->Measure(text), 15);

    auto unkerned = Load(off);
    EXPECT_FALSE(unkerned->GetKerning());
    EXPECT_EQ(unkerned->Measure(text), 15);
    // The pairs were loaded although kerning was off, so switching it on is enough: 15 - 2 = 13.
    unkerned->SetKerning(true);
    EXPECT_EQ(unkerned->Measure(text), 13);

    auto plain = Load(noPairs);
    EXPECT_FALSE(plain->GetHasPairs());
    EXPECT_FALSE(plain->GetKerning());
    // Without pairs the request has no effect and the getter keeps answering false.
    plain->SetKerning(true);
    EXPECT_FALSE(plain->GetKerning());
    EXPECT_EQ(plain->Measure(text), 15);
    EXPECT_EQ(plain->Measure(u""), 0);
    EXPECT_EQ(log.Body(), "");
}

// A glyph kerned after several characters, its pairs given out of order and one of them twice:
// each pair is found by the character before, and of a pair given twice the first one counts.
TEST_F(FontTest, EveryPairOfAGlyphIsFoundAndTheFirstOfTwinsCounts)
{
    Description many;
    many.chars = "<Chars count=\"3\"><Char code=\"65\" width=\"7\" x=\"10\" y=\"20\"/>"
                 "<Char code=\"86\" width=\"8\" x=\"30\" y=\"20\"/>"
                 "<Char code=\"84\" width=\"6\" x=\"50\" y=\"20\"/></Chars>";
    // 'V' follows three different characters, listed in the order 86, 65, 84, 65. The second entry
    // for 65 and 86 has -5, so "AV" would measure 10 instead of 13 if the later twin won.
    many.pairs = "<Pairs count=\"5\"><Pair a=\"86\" b=\"86\" offset=\"-1\"/>"
                 "<Pair a=\"65\" b=\"86\" offset=\"-2\"/><Pair a=\"84\" b=\"86\" offset=\"-3\"/>"
                 "<Pair a=\"65\" b=\"86\" offset=\"-5\"/><Pair a=\"86\" b=\"65\" offset=\"1\"/></Pairs>";
    auto font = Load(many);
    // The last text chains several pairs: 7, then 8 - 2, then 6 with no pair, then 8 - 3, then 7 +
    // 1, which makes 32.
    const struct
    {
        std::u16string text;
        int width;
    } cases[] = {
        {u"AV", 7 + 8 - 2},
        {u"TV", 6 + 8 - 3},
        {u"VV", 8 + 8 - 1},
        {u"VA", 8 + 7 + 1},
        {u"AT", 7 + 6},
        {u"TA", 6 + 7},
        {u"AVTVA", 7 + 8 - 2 + 6 + 8 - 3 + 7 + 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(font->Measure(c.text), c.width) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(log.Body(), "");
}

TEST_F(FontTest, DrawPlacesQuadsAlongThePen)
{
    auto font = Load(Description());
    font->Draw(u"AV", 100.0f, 50.0f);
    ASSERT_EQ(device.Quads.size(), 2u);
    // The pen starts at 100, 50 and the quad's own offset of -1 moves it to 99, 49.
    EXPECT_EQ(device.Quads[0].x, 99.0f);
    EXPECT_EQ(device.Quads[0].y, 49.0f);
    EXPECT_EQ(device.Quads[0].w, 9.0f);
    EXPECT_EQ(device.Quads[0].h, 16.0f);
    // The pen moves on by the width 7 and the kerning -2, to 105; the quad's offset makes it 104.
    // The spacing adds nothing to the advance.
    EXPECT_EQ(device.Quads[1].x, 100.0f + 7 - 2 - 1);
    EXPECT_EQ(device.Quads[1].y, 49.0f);
    EXPECT_FLOAT_EQ(device.Quads[1].coords.u0, 30.0f / 256);

    device.Quads.clear();
    font->Draw(u"", Point(0, 0));
    EXPECT_TRUE(device.Quads.empty());
}

TEST_F(FontTest, MissingCharactersAreReportedAndSkipped)
{
    auto font = Load(Description());
    // GetChar is the lookup that reports a miss, giving the character's code in decimal.
    EXPECT_EQ(font->GetChar('B'), nullptr);
    EXPECT_EQ(log.Errors("Can not find char '66' in font 'Test14'!"), 1);

    // The missing glyph neither advances the pen nor breaks the pair around it.
    EXPECT_EQ(font->Measure(u"A\u0416V"), 13);
    EXPECT_EQ(log.Errors("Can not find char '1046' in font 'Test14'!"), 1);
    font->Draw(u"A\u0416V", 0, 0);
    ASSERT_EQ(device.Quads.size(), 2u);
    // Drawing skips the gap as measuring does: 'V' is still kerned after 'A', at 7 - 2 - 1 = 4.
    EXPECT_EQ(device.Quads[1].x, 7.0f - 2 - 1);
}

// A text is measured and drawn every frame: each missing character of each font is reported the
// first time it is asked for, and never again, however many frames follow.
TEST_F(FontTest, EachMissingCharacterOfEachFontIsReportedOnce)
{
    auto first = Load(Description());
    Description renamed;
    // Only the name differs, so that the reports of the two fonts can be told apart.
    renamed.root = "<Font name=\"Other14\" height=\"14\"";
    auto second = Load(renamed);
    // What the log holds before the loop is cut off below, so that only the lines added since are
    // counted.
    const std::string before = log.Body();

    for (int frame = 0; frame < 100; ++frame)
    {
        first->Measure(u"A\u0416\u0416BV");
        first->Draw(u"A\u0416\u0416BV", 0, 0);
        second->Draw(u"\u0416", 0, 0);
    }
    EXPECT_EQ(first->GetChar('B'), nullptr);
    // 'A' and 'V' of the first font in each frame; the second font's text has no glyph to draw.
    EXPECT_EQ(device.Quads.size(), 2u * 100);

    EXPECT_EQ(log.Errors("Can not find char '1046' in font 'Test14'!"), 1);
    EXPECT_EQ(log.Errors("Can not find char '66' in font 'Test14'!"), 1);
    EXPECT_EQ(log.Errors("Can not find char '1046' in font 'Other14'!"), 1);
    // Three reports of two lines each: the error line and the failed check "false".
    EXPECT_EQ(log.Assertions("false"), 3);
    const std::string added = log.Body().substr(before.size());
    std::size_t lines = 0;
    for (std::size_t at = added.find("<br />"); at != std::string::npos; at = added.find("<br />", at + 1))
        ++lines;
    // The total catches repeats in any wording, which the counts of particular messages above
    // could miss.
    EXPECT_EQ(lines, 6u);
}

// Broken descriptions: what is reported and what the font holds afterwards.
TEST_F(FontTest, BrokenDescriptions)
{
    // A second 'A' with width 99: the first one is kept, and nothing is reported.
    Description duplicate;
    duplicate.chars = "<Chars count=\"3\"><Char code=\"65\" width=\"7\" x=\"10\" y=\"20\"/>"
                      "<Char code=\"86\" width=\"8\" x=\"30\" y=\"20\"/>"
                      "<Char code=\"65\" width=\"99\" x=\"50\" y=\"20\"/></Chars>";
    Description charCount;
    // Nine is the length of count="2" with its quotes. The declared 5 no longer matches the two
    // glyphs listed.
    charCount.chars.replace(charCount.chars.find("count=\"2\""), 9, "count=\"5\"");
    Description pairCount;
    pairCount.pairs = "<Pairs count=\"2\"><Pair a=\"65\" b=\"86\" offset=\"-2\"/></Pairs>";
    Description noGlyph;
    // The pair's second character, 67, has no glyph to attach the kerning to.
    noGlyph.pairs = "<Pairs count=\"1\"><Pair a=\"65\" b=\"67\" offset=\"-2\"/></Pairs>";
    Description noSpacing;
    noSpacing.spacing = "";
    Description outside;
    // The cell of 'A' would end at 250 + 9 = 259, so u1 is 259 / 256, beyond 1.
    outside.chars = "<Chars count=\"2\"><Char code=\"65\" width=\"7\" x=\"250\" y=\"20\"/>"
                    "<Char code=\"86\" width=\"8\" x=\"30\" y=\"20\"/></Chars>";

    struct Case
    {
        const char* name;
        Description description;
        // The text of the failed check as the log shows it; empty means that nothing may be
        // logged.
        const char* assertion;
        int widthOfA;
        int spacingX;
    };
    const Case cases[] = {
        {"duplicate", duplicate, "", 7, 1},
        {"char count", charCount, "countLoad == count", 7, 1},
        {"pair count", pairCount, "countLoad == count", 7, 1},
        {"pair without glyph", noGlyph, "charInfo != NULL", 7, 1},
        {"no spacing", noSpacing, "spacing != NULL", 7, 0},
        {"outside the image", outside, "(u1 >= 0.0f) && (u1 <= 1.0f)", 7, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The log is shared by all the cases, so each looks only at what its own load added.
        const std::string before = log.Body();
        auto font = Load(c.description);
        const std::string written = log.Body().substr(before.size());
        if (*c.assertion)
            EXPECT_NE(written.find(std::string("<font color=\"#BF0000\">") + c.assertion + "</font>"),
                      std::string::npos)
                << written;
        else
            EXPECT_EQ(written, "");
        // A reported fault does not cost the font its other data: 'A' is still found, with its
        // first width.
        ASSERT_NE(font->FindChar('A'), nullptr);
        EXPECT_EQ(font->FindChar('A')->width, c.widthOfA);
        EXPECT_EQ(font->GetSpacing().x, c.spacingX);
    }
}

// Numbers far outside any image are held at 65536 and reported, so that a glyph's quad and a
// line's measure never leave int.
TEST_F(FontTest, MetricsOutOfRangeAreHeldAndReported)
{
    Description huge;
    huge.root = "<Font name=\"Test14\" height=\"2147483647\"";
    // Too large even for int, as is the width of 'A' below: the reports name the nearest int
    // limit, and the font then holds the value at 65536 with its sign.
    huge.spacing = "<Spacing x=\"-99999999999\" y=\"1\"/>";
    huge.chars = "<Chars count=\"2\"><Char code=\"65\" width=\"99999999999\" x=\"10\" y=\"-2147483648\"/>"
                 "<Char code=\"86\" width=\"65536\" x=\"30\" y=\"20\"/></Chars>";
    huge.pairs = "<Pairs count=\"1\"><Pair a=\"65\" b=\"86\" offset=\"2147483647\"/></Pairs>";
    auto font = Load(huge);
    const std::string path = folder.File("font.xml");
    EXPECT_EQ(log.Errors("Value 2147483647 of 'height' out of range in font '" + path + "'!"), 1);
    EXPECT_EQ(log.Errors("Value -2147483648 of 'x' out of range in font '" + path + "'!"), 1);
    EXPECT_EQ(log.Errors("Value 2147483647 of 'width' out of range in font '" + path + "'!"), 1);
    EXPECT_EQ(log.Errors("Value -2147483648 of 'y' out of range in font '" + path + "'!"), 1);
    EXPECT_EQ(log.Errors("Value 2147483647 of 'offset' out of range in font '" + path + "'!"), 1);
    EXPECT_EQ(font->GetHeight(), 65536);
    EXPECT_EQ(font->GetSpacing().x, -65536);
    ASSERT_NE(font->FindChar('A'), nullptr);
    EXPECT_EQ(font->FindChar('A')->width, 65536);
    // The spacing of -65536 turns the offset into +65536 and the width into 65536 - 2 * 65536 =
    // -65536. The height is 65536 + 2 * 1 = 65538. All of these fit in int.
    EXPECT_EQ(font->FindChar('A')->quad, Rect(65536, -1, -65536, 65538));
    EXPECT_EQ(font->FindChar('V')->width, 65536); // at the limit: kept, not reported
    EXPECT_EQ(log.Errors("Value 65536 of 'width' out of range in font '" + path + "'!"), 0);

    font->SetKerning(true);
    // Two widths and the held kerning offset, 196608 in all. The next text would come to 40000 *
    // 65536 = 2621440000, beyond the largest int, 2147483647.
    EXPECT_EQ(font->Measure(u"AV"), 65536 + 65536 + 65536);
    // 40000 glyphs of 65536 pass int; the measure stops at its limit.
    EXPECT_EQ(font->Measure(std::u16string(40000, u'V')), 2147483647);
}

TEST_F(FontTest, UnreadableDescription)
{
    // Built directly, because the fixture's Load would write the file that has to be absent.
    Font font(folder.File("absent.xml"));
    font.Load();
    EXPECT_EQ(log.Assertions("doc.LoadFile()"), 1);
    // A failed load leaves an empty but usable font: no name, no characters, and Bind may still be
    // called.
    EXPECT_EQ(font.GetName(), "");
    EXPECT_EQ(font.GetCharCount(), 0u);
    font.Bind(); // no image: nothing to bind, nothing reported
    EXPECT_EQ(log.Assertions("false"), 0);
}

} // namespace
