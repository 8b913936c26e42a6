#include "resources/Texture.h"
#include "LogCapture.h"
#include "PngFixture.h"
#include "RecordingDevice.h"
#include "TempFolder.h"
#include "resources/Image.h"
#include "resources/ResourceManagerClass.h"
#include "resources/UploadBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <png.h>

using namespace Engine;
using TestSupport::PngFixture;

namespace
{

// A 2 × 2 RGB picture: top row red, green; bottom row blue, white.
PngFixture RgbSquare()
{
    PngFixture png;
    png.width = 2;
    png.height = 2;
    png.colorType = PNG_COLOR_TYPE_RGB;
    png.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    return png;
}

PngFixture Rgba(int width, int height, std::uint8_t alpha)
{
    PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int i = 0; i < width * height; ++i)
        png.pixels.insert(png.pixels.end(), {10, 20, 30, alpha});
    return png;
}

// A palette of whites, two bits per index, interlaced, three rows of three, and a transparency table
// shorter than the palette (the last index is opaque).
PngFixture PackedWhitePalette()
{
    PngFixture png;
    png.width = png.height = 3;
    png.bitDepth = 2;
    png.interlaced = true;
    png.colorType = PNG_COLOR_TYPE_PALETTE;
    png.palette.assign(4 * 3, 255);
    png.transparency = {0, 85, 170};
    png.pixels = {0x18, 0xE4, 0xC0}; // indices 0 1 2 / 3 2 1 / 3 0 0
    return png;
}

// A palette of whites, three rows of three: transparent all round a centre of alpha 200 (a glyph
// atlas's margin).
PngFixture FramedWhitePalette()
{
    PngFixture png;
    png.width = png.height = 3;
    png.colorType = PNG_COLOR_TYPE_PALETTE;
    png.palette.assign(2 * 3, 255);
    png.transparency = {0, 200};
    png.pixels = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    return png;
}

class TextureTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const PngFixture& png)
    {
        png.Write(folder.File(name));
        return folder.File(name);
    }

    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    TestSupport::RecordingDevice device;
};

TEST_F(TextureTest, RowsArriveBottomFirstAndCoordsCoverTheImage)
{
    Texture texture("square", Write("square.png", RgbSquare()));
    texture.Upload(false);

    ASSERT_EQ(device.Uploads.size(), 1u);
    const auto& upload = device.Uploads[0];
    EXPECT_EQ(upload.format, FormatRGB);
    EXPECT_EQ(texture.Id, upload.id);
    EXPECT_EQ(texture.GetSize(), Point(2, 2));
    const std::vector<std::uint8_t> bottomFirst = {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0};
    EXPECT_EQ(upload.pixels, bottomFirst);
    EXPECT_EQ(texture.Coords.u1, 1.0f);
    EXPECT_EQ(texture.Coords.v1, 1.0f);
    EXPECT_FALSE(texture.HasMask());
    EXPECT_EQ(log.Body(), "");
}

// Every kind of PNG the decoder meets: what format reaches the device and whether a mask is built
// when one is asked for.
TEST_F(TextureTest, ColourTypes)
{
    PngFixture palette;
    palette.width = 2;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {255, 0, 0, 0, 0, 255};
    palette.pixels = {0, 1};
    PngFixture paletteAlpha = palette;
    paletteAlpha.transparency = {255, 0};
    PngFixture grey;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    grey.pixels = {128};
    PngFixture greyAlpha;
    greyAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    greyAlpha.pixels = {128, 255};
    PngFixture deep = RgbSquare();
    deep.bitDepth = 16;
    deep.pixels.clear();
    for (int i = 0; i < 12; ++i)
        deep.pixels.insert(deep.pixels.end(), {0x12, 0x34});
    PngFixture interlaced = Rgba(9, 9, 200);
    interlaced.interlaced = true;

    struct Case
    {
        const char* name;
        PngFixture png;
        std::uint32_t format; // 0: not uploaded
        bool mask;
    };
    const Case cases[] = {
        {"rgb", RgbSquare(), FormatRGB, false},       {"rgba", Rgba(3, 2, 255), FormatRGBA, true},
        {"palette", palette, FormatRGB, false},       {"palette_trns", paletteAlpha, FormatRGBA, true},
        {"interlaced", interlaced, FormatRGBA, true}, {"grey", grey, 0, false},
        {"grey_alpha", greyAlpha, 0, false},          {"deep", deep, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device.Uploads.clear();
        const std::string path = Write(std::string(c.name) + ".png", c.png);
        Texture texture(c.name, path);
        texture.Upload(true);
        EXPECT_EQ(texture.IsUploaded(), c.format != 0);
        EXPECT_EQ(texture.HasMask(), c.mask);
        if (c.format == 0)
        {
            EXPECT_TRUE(device.Uploads.empty());
            EXPECT_EQ(texture.GetWidth(), 0);
            EXPECT_EQ(log.Errors("Cann't load texture from file '" + path + "'!"), 1);
        }
        else
        {
            ASSERT_EQ(device.Uploads.size(), 1u);
            EXPECT_EQ(device.Uploads[0].format, c.format);
            EXPECT_EQ(texture.GetWidth(), c.png.width);
        }
    }
    // Grey images fail the format check and 16-bit ones are reported by name; each then fails to load.
    EXPECT_EQ(log.Assertions("false"), 3 + 3);
    EXPECT_EQ(log.Errors("Unsupported bit depth 16 in file '" + folder.File("deep.png") + "'!"), 1);
}

TEST_F(TextureTest, PaletteWithTransparencyKeepsItsColours)
{
    PngFixture png;
    png.width = 2;
    png.colorType = PNG_COLOR_TYPE_PALETTE;
    png.palette = {255, 0, 0, 0, 0, 255};
    png.transparency = {255, 0};
    png.pixels = {0, 1};
    Texture texture("p", Write("p.png", png));
    texture.Upload(true);
    ASSERT_EQ(device.Uploads.size(), 1u);
    const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 0, 0, 255, 0};
    EXPECT_EQ(device.Uploads[0].pixels, expected);
    EXPECT_FALSE(texture.IsTransparent(0, 0));
    EXPECT_TRUE(texture.IsTransparent(1, 0));
}

// A picture that is all white but for its alpha (a glyph atlas) is kept as its alpha alone, one
// byte per pixel, bottom row first, and its mask comes from that alpha. Any colour keeps the
// image's own format; padding (black and transparent) brings the white RGBA back unless the picture's
// outermost pixels are all transparent, where filtering never shows the padding's colour.
TEST_F(TextureTest, WhitePicturesAreKeptAsAlphaOnly)
{
    PngFixture white = Rgba(3, 2, 0);
    for (std::size_t i = 0; i < white.pixels.size(); i += 4)
    {
        white.pixels[i] = white.pixels[i + 1] = white.pixels[i + 2] = 255;
        white.pixels[i + 3] = static_cast<std::uint8_t>(i * 20); // top row 0, 80, 160; then 240, 64, 144
    }
    PngFixture tinted = white;
    tinted.pixels[4 * 5 + 2] = 254; // the last pixel's blue
    PngFixture whiteRgb = RgbSquare();
    whiteRgb.pixels.assign(whiteRgb.pixels.size(), 255);
    PngFixture whitePalette;
    whitePalette.width = 2;
    whitePalette.colorType = PNG_COLOR_TYPE_PALETTE;
    whitePalette.palette = {255, 255, 255, 255, 255, 255};
    whitePalette.transparency = {255, 0};
    whitePalette.pixels = {0, 1};
    const PngFixture packedPalette = PackedWhitePalette();
    // An index past a palette of whites is black, so the picture is not white.
    PngFixture pastPalette = whitePalette;
    pastPalette.palette = {255, 255, 255};
    pastPalette.transparency = {128};
    pastPalette.indicesPastPalette = true;

    struct Case
    {
        const char* name;
        PngFixture png;
        bool powerOfTwoOnly;
        std::uint32_t format;
        std::vector<std::uint8_t> pixels; // when given: what reaches the device
    };
    const Case cases[] = {
        {"white", white, false, FormatAlpha, {240, 64, 144, 0, 80, 160}},
        {"one pixel off white", tinted, false, FormatRGBA, {}},
        {"white without alpha", whiteRgb, false, FormatRGB, {}},
        {"white palette with transparency", whitePalette, false, FormatAlpha, {255, 0}},
        {"white palette, packed and interlaced",
         packedPalette,
         false,
         FormatAlpha,
         {255, 0, 0, 255, 170, 85, 0, 85, 170}},
        {"index past a white palette", pastPalette, false, FormatRGBA, {255, 255, 255, 128, 0, 0, 0, 255}},
        {"white but padded", white, true, FormatRGBA, {255, 255, 255, 240, 255, 255, 255, 64,
                                                       255, 255, 255, 144, 0,   0,   0,   0, //
                                                       255, 255, 255, 0,   255, 255, 255, 80,
                                                       255, 255, 255, 160, 0,   0,   0,   0}},
        {"white with a transparent border, padded",
         FramedWhitePalette(),
         true,
         FormatAlpha,
         {0, 0, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device.Uploads.clear();
        device.NonPowerOfTwo = !c.powerOfTwoOnly;
        Texture texture(c.name, Write("storage.png", c.png));
        texture.Upload(true);
        ASSERT_EQ(device.Uploads.size(), 1u);
        EXPECT_EQ(device.Uploads[0].format, c.format);
        if (!c.pixels.empty())
        {
            EXPECT_EQ(device.Uploads[0].pixels, c.pixels);
        }
        EXPECT_EQ(texture.HasMask(), c.format != FormatRGB);
    }
    EXPECT_EQ(log.Body(), "");
}

// The mask of an alpha-only picture: alpha 128 and more is solid, rows bottom first as drawn.
TEST_F(TextureTest, MaskOfAWhitePictureComesFromItsAlpha)
{
    PngFixture png = Rgba(2, 2, 0);
    for (std::size_t i = 0; i < png.pixels.size(); i += 4)
        png.pixels[i] = png.pixels[i + 1] = png.pixels[i + 2] = 255;
    png.pixels[3] = 128;  // top left, in the file
    png.pixels[15] = 127; // bottom right
    Texture texture("white", Write("white.png", png));
    texture.Upload(true);
    ASSERT_EQ(device.Uploads.size(), 1u);
    ASSERT_EQ(device.Uploads[0].format, FormatAlpha);
    EXPECT_FALSE(texture.IsTransparent(0, 1));
    EXPECT_TRUE(texture.IsTransparent(1, 0));
    EXPECT_TRUE(texture.IsTransparent(0, 0));
    EXPECT_TRUE(texture.IsTransparent(1, 1));
}

// Rows are read straight into the block, bottom row first; the seven passes of an interlaced file
// must land in the same places as the rows of a plain one.
TEST_F(TextureTest, InterlacedFileGivesTheSamePixelsAsAPlainOne)
{
    PngFixture plain;
    plain.width = 11;
    plain.height = 9;
    plain.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int i = 0; i < plain.width * plain.height * 4; ++i)
        plain.pixels.push_back(static_cast<std::uint8_t>(i * 13 + 5));
    PngFixture interlaced = plain;
    interlaced.interlaced = true;
    Texture a("plain", Write("plain.png", plain));
    Texture b("interlaced", Write("interlaced.png", interlaced));
    a.Upload(false);
    b.Upload(false);
    ASSERT_EQ(device.Uploads.size(), 2u);
    const auto& pixels = device.Uploads[0].pixels;
    EXPECT_EQ(device.Uploads[1].pixels, pixels);
    // The file's last row is the block's first.
    const std::size_t row = 11 * 4;
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + row, plain.pixels.end() - row));
}

// Fills memory that the allocator has handed out and taken back with the byte, in blocks of every
// small size and of a few large ones, so that a block allocated next holds it where nobody writes.
void DirtyHeap(std::uint8_t fill)
{
    std::vector<void*> blocks;
    for (std::size_t size = 16; size <= 2048; size += 16)
        for (int copy = 0; copy < 8; ++copy)
            blocks.push_back(std::memset(std::malloc(size), fill, size));
    for (std::size_t size = 4096; size <= (std::size_t{1} << 18); size *= 2)
        blocks.push_back(std::memset(std::malloc(size), fill, size));
    for (void* block : blocks)
        std::free(block);
}

// The decoded block and the padded one are not zeroed when allocated: every byte that reaches the
// device, the padding's transparent black included, must be written, whatever the heap held.
TEST_F(TextureTest, NoUploadedByteDependsOnWhatTheHeapHeld)
{
    PngFixture interlaced = Rgba(11, 9, 0);
    interlaced.interlaced = true;
    for (std::size_t i = 0; i < interlaced.pixels.size(); ++i)
        interlaced.pixels[i] = static_cast<std::uint8_t>(i * 13 + 5);
    PngFixture oddRows = RgbSquare();
    oddRows.width = oddRows.height = 3;
    oddRows.pixels.assign(27, 77);

    struct Case
    {
        const char* name;
        PngFixture png;
        bool powerOfTwoOnly;
    };
    const Case cases[] = {
        {"interlaced", interlaced, false},
        {"interlaced, padded", interlaced, true},
        {"rows of an odd length, padded", oddRows, true},
        {"packed white palette, padded from alpha", PackedWhitePalette(), true},
        {"white palette with a transparent border, padded as alpha", FramedWhitePalette(), true},
        {"wide, padded", Rgba(100, 50, 255), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device.NonPowerOfTwo = !c.powerOfTwoOnly;
        const std::string path = Write("heap.png", c.png);
        std::vector<std::vector<std::uint8_t>> uploaded;
        for (const std::uint8_t fill : {0x00, 0xFF})
        {
            device.Uploads.clear();
            DirtyHeap(fill);
            Texture texture(c.name, path);
            texture.Upload(false);
            ASSERT_EQ(device.Uploads.size(), 1u);
            uploaded.push_back(device.Uploads[0].pixels);
        }
        EXPECT_EQ(uploaded[0], uploaded[1]);
    }
    EXPECT_EQ(log.Body(), "");
}

// Paths and files that never reach the decoder, or that it cannot read: the texture's own reports
// in the log, in order, each error line followed by its report of "false"; libpng's own message
// printed by libpng to standard error, never in the log.
TEST_F(TextureTest, BadFilesAreReportedAndLeaveTheTextureEmpty)
{
    const std::string good = Write("good.png", RgbSquare());
    std::string bytes = folder.Read("good.png");
    folder.Write("truncated.png", bytes.substr(0, bytes.size() - 20));
    folder.Write("empty.png", "");
    folder.Write("text.png", "This is not an image.\n");
    folder.Write("upper.PNG", bytes);
    folder.Write("noext", bytes);
    // Wider than any texture: refused while the header is read, before libpng allocates the rows.
    Write("wide.png", Rgba(Image::MaxSide + 1, 1, 255));

    struct Case
    {
        std::string path;
        std::vector<std::string> errors;
        std::string libpng; // what libpng prints, or nothing
    };
    const std::string dir = folder.Path() + "/";
    const std::string tail = "Cann't load texture from file '";
    std::vector<Case> cases = {
        {dir + "truncated.png", {tail + dir + "truncated.png'!"}, "libpng error: Read data error!\n"},
        {dir + "empty.png", {tail + dir + "empty.png'!"}, "libpng error: Read data error!\n"},
        {dir + "text.png", {tail + dir + "text.png'!"}, "libpng error: Not a PNG file\n"},
        {dir + "upper.PNG",
         {"Unsupported file type '" + dir + "upper.PNG'!", tail + dir + "upper.PNG'!"},
         ""},
        {dir + "missing.png", {"File not found '" + dir + "missing.png'!", tail + dir + "missing.png'!"}, ""},
        {"noext", {"Cann't get extension for file path 'noext'!", tail + "noext'!"}, ""},
        {dir + "wide.png", {tail + dir + "wide.png'!"}, "libpng error: Invalid IHDR data\n"},
    };
#ifndef _WIN32
    // Only a regular file is decoded: a pipe would stop the program until something writes to it, a
    // device would feed it without end.
    ASSERT_EQ(mkfifo((dir + "pipe.png").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir + "zero.png");
    std::filesystem::create_symlink("/proc/self/mem", dir + "failing.png");
    for (const char* name : {"pipe.png", "zero.png"})
        cases.push_back(
            {dir + name, {"'" + dir + name + "' is not a regular file!", tail + dir + name + "'!"}, ""});
    // A read that fails is libpng's read error, never a short picture.
    cases.push_back(
        {dir + "failing.png", {tail + dir + "failing.png'!"}, "libpng error: Read data error!\n"});
#endif
    // An error line of the fixed clock, and the same followed by its report of "false".
    const std::regex errorLine(
        "<font color=\"#BF0000\">07:31:02</font> <font color=\"#000000\">([^<]*)</font><br />");
    const std::regex reported(
        "<font color=\"#BF0000\">07:31:02</font> <font color=\"#000000\">[^<]*</font><br />"
        "<font color=\"#0000BF\">[^<]*</font> <font color=\"#000000\">Assertion failed "
        "[^<]* with '<font color=\"#BF0000\">false</font>'!</font><br />");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const std::string before = log.Body();
        Texture texture("bad", c.path);
        testing::internal::CaptureStderr();
        texture.Upload(true);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(texture.IsUploaded());
        EXPECT_EQ(texture.GetSize(), Point(0, 0));
        const std::string written = log.Body().substr(before.size());
        std::vector<std::string> errors;
        for (std::sregex_iterator at(written.begin(), written.end(), errorLine), end; at != end; ++at)
            errors.push_back((*at)[1]);
        EXPECT_EQ(errors, c.errors);
        EXPECT_FALSE(std::regex_search(std::regex_replace(written, reported, ""), errorLine))
            << "an error line without its report: " << written;
        if (c.libpng.empty())
            EXPECT_EQ(printed, "");
        else
            EXPECT_NE(printed.find(c.libpng), std::string::npos) << printed;
    }
    EXPECT_TRUE(device.Uploads.empty());
}

// libpng prints its own warnings to standard error, and the image loads with nothing in the log;
// a decoding that does not report (the prefetching worker's) still prints libpng's warnings but
// drops its errors: the loader decodes that file again and libpng prints them then.
TEST_F(TextureTest, LibpngPrintsItsOwnWarningsAndErrors)
{
    Write("good.png", RgbSquare());
    const std::string bytes = folder.Read("good.png");
    // After the signature and the header chunk, a text chunk whose CRC is wrong: libpng warns,
    // drops the chunk and reads on.
    const std::string chunk("\0\0\0\4tEXtab\0c\0\0\0\0", 16);
    folder.Write("warned.png", bytes.substr(0, 33) + chunk + bytes.substr(33));
    folder.Write("truncated.png", bytes.substr(0, bytes.size() - 20));
    const std::string warning = "libpng warning: tEXt: CRC error\n";

    testing::internal::CaptureStderr();
    Texture texture("warned", folder.File("warned.png"));
    texture.Upload(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), warning);
    EXPECT_TRUE(texture.IsUploaded());
    EXPECT_EQ(log.Body(), "");

    struct Case
    {
        const char* file;
        bool decoded;
        std::string printed;
    };
    for (const Case& c : {Case{"warned.png", true, warning}, Case{"truncated.png", false, ""}})
    {
        SCOPED_TRACE(c.file);
        Image image;
        testing::internal::CaptureStderr();
        EXPECT_EQ(image.Decode(folder.File(c.file), false), c.decoded);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
    }
    EXPECT_EQ(log.Body(), "");
}

TEST_F(TextureTest, SecondUploadAndEarlyBindAreReported)
{
    const std::string path = Write("square.png", RgbSquare());
    Texture texture("square", path);
    texture.Bind();
    EXPECT_EQ(log.Errors("Texture 'square' wasn't uploaded from '" + path + "'!"), 1);
    EXPECT_TRUE(device.Bound.empty());

    texture.Upload(false);
    const std::uint32_t id = texture.Id;
    texture.Upload(true);
    EXPECT_EQ(log.Errors("Texture 'square' already uploaded '" + path + "'!"), 1);
    EXPECT_EQ(device.Uploads.size(), 1u);
    EXPECT_EQ(texture.Id, id);

    texture.Bind();
    EXPECT_EQ(device.Bound, std::vector<std::uint32_t>{id});
    texture.Release();
    EXPECT_EQ(device.Deleted, std::vector<std::uint32_t>{id});
    EXPECT_FALSE(texture.IsUploaded());
}

TEST_F(TextureTest, DeviceErrorAfterUploadIsReported)
{
    device.PendingError = 1282;
    Texture texture("square", Write("square.png", RgbSquare()));
    texture.Upload(false);
    EXPECT_EQ(log.Errors("Texture uploading error (1282)"), 1);
}

// In a batch that defers (the page's), the uploads leave the device's error to the outermost batch,
// which asks once as it closes and names itself in the report; a batch that does not defer (the
// desktop's) leaves each upload to ask, as without one.
TEST_F(TextureTest, DeferringBatchAsksForTheErrorOnceAtItsCloseAndNamesItself)
{
    const std::string path = Write("square.png", RgbSquare());
    Texture a("a", path), b("b", path), c("c", path), d("d", path);
    {
        UploadBatch outer("the pictures of 'Textures.xml'", true);
        {
            UploadBatch inner("the fonts of 'Fonts.xml'", true);
            a.Upload(false);
            device.PendingError = 1282;
        }
        b.Upload(false);
        EXPECT_EQ(device.ErrorQuestions, 0);
        EXPECT_EQ(log.Body(), "");
    }
    EXPECT_EQ(device.ErrorQuestions, 1);
    EXPECT_EQ(log.Errors("Texture uploading error (1282) in the pictures of 'Textures.xml'"), 1);
    EXPECT_EQ(device.Uploads.size(), 2u);

    {
        UploadBatch desktop("the pictures of 'Labels.xml'", false);
        device.PendingError = 1285;
        c.Upload(false);
        d.Upload(false);
    }
    EXPECT_EQ(device.ErrorQuestions, 3);
    EXPECT_EQ(log.Errors("Texture uploading error (1285)"), 1);
    // A deferring batch that finds no error says nothing.
    const std::string before = log.Body();
    {
        UploadBatch quiet("nothing", true);
    }
    EXPECT_EQ(device.ErrorQuestions, 4);
    EXPECT_EQ(log.Body(), before);
}

// A 3 × 3 image whose alpha steps across the threshold; the mask rows run bottom first like y.
TEST_F(TextureTest, MaskThresholdAndOrientation)
{
    PngFixture png = Rgba(3, 3, 0);
    // File rows top first: top row alphas 128, 127, 255; middle all 0; bottom 255, 0, 0.
    const std::uint8_t alphas[9] = {128, 127, 255, 0, 0, 0, 255, 0, 0};
    for (int i = 0; i < 9; ++i)
        png.pixels[i * 4 + 3] = alphas[i];
    Texture texture("mask", Write("mask.png", png));
    texture.Upload(true);
    ASSERT_TRUE(texture.HasMask());

    struct Case
    {
        int x, y;
        bool transparent;
    };
    const Case cases[] = {
        {0, 2, false}, {1, 2, true},  {2, 2, false},               // top row: 128 solid, 127 transparent
        {0, 1, true},  {0, 0, false}, {1, 0, true},                // bottom row: only the left pixel is solid
        {-1, 0, true}, {3, 0, true},  {0, -1, true}, {0, 3, true}, // outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(texture.IsTransparent(c.x, c.y), c.transparent) << c.x << ", " << c.y;

    Texture plain("plain", folder.File("mask.png"));
    plain.Upload(false);
    EXPECT_FALSE(plain.IsTransparent(1, 1));
    EXPECT_TRUE(plain.IsTransparent(Point(3, 1)));
}

TEST_F(TextureTest, PaddingToPowersOfTwo)
{
    device.NonPowerOfTwo = false;
    Texture wide("wide", Write("wide.png", Rgba(100, 50, 255)));
    wide.Upload(true);
    EXPECT_EQ(wide.GetTexWidth(), 128);
    EXPECT_EQ(wide.GetTexHeight(), 64);
    EXPECT_FLOAT_EQ(wide.Coords.u0, 0.0f);
    EXPECT_FLOAT_EQ(wide.Coords.u1, 0.78125f);
    EXPECT_FLOAT_EQ(wide.Coords.v0, 0.0f);
    EXPECT_FLOAT_EQ(wide.Coords.v1, 0.78125f);
    ASSERT_EQ(device.Uploads.size(), 1u);
    const auto& upload = device.Uploads[0];
    EXPECT_EQ(upload.width, 128);
    EXPECT_EQ(upload.height, 64);
    // The image sits in the bottom-left corner; the added pixels are transparent black.
    EXPECT_EQ(upload.pixels[(0 * 128 + 99) * 4 + 3], 255);
    EXPECT_EQ(upload.pixels[(0 * 128 + 100) * 4 + 3], 0);
    EXPECT_EQ(upload.pixels[(49 * 128 + 0) * 4 + 3], 255);
    EXPECT_EQ(upload.pixels[(50 * 128 + 0) * 4 + 3], 0);
    // The mask covers the image only and the drawn quad keeps the image size.
    EXPECT_FALSE(wide.IsTransparent(99, 49));
    EXPECT_TRUE(wide.IsTransparent(100, 0));
    wide.Draw(5, 6);
    ASSERT_EQ(device.Quads.size(), 1u);
    EXPECT_EQ(device.Quads[0].w, 100.0f);
    EXPECT_EQ(device.Quads[0].h, 50.0f);
    EXPECT_EQ(device.Quads[0].x, 5.0f);
    EXPECT_FLOAT_EQ(device.Quads[0].coords.u1, 0.78125f);

    Texture square("square", Write("square64.png", Rgba(64, 64, 255)));
    square.Upload(false);
    EXPECT_EQ(square.GetTexWidth(), 64);
    EXPECT_EQ(square.Coords.u1, 1.0f);
    EXPECT_EQ(square.Coords.v1, 1.0f);
}

} // namespace

// The denser picture beside a texture's file: uploaded with its own pixels, while every size, the
// coordinates and the hit mask stay the plain picture's, so that nothing drawn or clicked moves.
TEST_F(TextureTest, DenserPictureUploadsItsPixelsAndKeepsThePlainSizesAndMask)
{
    // Plain 3 × 2: only the top-left pixel solid. Dense 6 × 4: everything solid, so that a mask
    // built from it would differ.
    PngFixture plain = Rgba(3, 2, 0);
    plain.pixels[3] = 255;
    const std::string path = Write("button.png", plain);
    Write("button@2x.png", Rgba(6, 4, 255));

    for (const bool powerOfTwo : {false, true})
    {
        SCOPED_TRACE(powerOfTwo ? "power-of-two sides" : "any sides");
        device.NonPowerOfTwo = !powerOfTwo;
        device.Uploads.clear();
        Texture texture("button", path);
        texture.Upload(true, 2);
        ASSERT_EQ(device.Uploads.size(), 1u);
        EXPECT_EQ(device.Uploads[0].width, powerOfTwo ? 8 : 6);
        EXPECT_EQ(device.Uploads[0].height, 4);
        EXPECT_EQ(texture.GetDensity(), 2);
        EXPECT_EQ(texture.GetSize(), Point(3, 2));
        EXPECT_EQ(texture.GetTexWidth(), powerOfTwo ? 4 : 3);
        EXPECT_EQ(texture.GetTexHeight(), 2);
        EXPECT_FLOAT_EQ(texture.Coords.u1, powerOfTwo ? 0.75f : 1.0f);
        EXPECT_FLOAT_EQ(texture.Coords.v1, 1.0f);
        ASSERT_TRUE(texture.HasMask());
        EXPECT_FALSE(texture.IsTransparent(0, 1)); // top left, rows bottom first
        EXPECT_TRUE(texture.IsTransparent(1, 1));
        EXPECT_TRUE(texture.IsTransparent(0, 0));

        // Back to the plain picture and up again: the mask stays, the pixels follow.
        texture.ChangeDensity(1);
        ASSERT_EQ(device.Uploads.size(), 2u);
        EXPECT_EQ(device.Uploads[1].width, powerOfTwo ? 4 : 3);
        EXPECT_EQ(texture.GetDensity(), 1);
        EXPECT_EQ(texture.GetSize(), Point(3, 2));
        EXPECT_FALSE(texture.IsTransparent(0, 1));
        EXPECT_TRUE(texture.IsTransparent(1, 1));
        texture.ChangeDensity(1);
        EXPECT_EQ(device.Uploads.size(), 2u) << "the same density uploads nothing";
        texture.ChangeDensity(2);
        ASSERT_EQ(device.Uploads.size(), 3u);
        EXPECT_EQ(device.Uploads[2].height, 4);
        EXPECT_EQ(texture.Id, device.Uploads[2].id);
    }
    EXPECT_EQ(log.Body(), "");
}

// A denser file that is missing is passed over without a word; one whose size is not exactly the
// plain one's times the density is refused with an error line. Either way the plain picture is
// drawn, and the hit mask, built from it, is only ever read within its size: uploaded at the
// density at once or changed to it later (the sanitizers watch the mask's reads).
TEST_F(TextureTest, DenserPictureThatDoesNotFitLeavesThePlainOne)
{
    const std::string path = Write("plate.png", Rgba(3, 2, 255));
    struct Case
    {
        const char* Name;
        int Width, Height; // 0: no denser file
    };
    const Case cases[] = {{"missing", 0, 0},        {"odd width", 5, 4},      {"odd height", 6, 3},
                          {"even, too wide", 8, 4}, {"four times", 12, 8},    {"the plain size", 3, 2},
                          {"far larger", 40, 40},   {"even, too short", 6, 2}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        std::filesystem::remove(folder.File("plate@2x.png"));
        if (test.Width != 0)
            Write("plate@2x.png", Rgba(test.Width, test.Height, 255));
        const std::string refusal =
            test.Width == 0 ? ""
                            : "Denser picture '" + folder.File("plate@2x.png") + "' is " +
                                  std::to_string(test.Width) + " x " + std::to_string(test.Height) +
                                  ", not 2 times the 3 x 2 of '" + path + "': the plain picture is used!";
        for (const bool later : {false, true})
        {
            SCOPED_TRACE(later ? "changed to density 2" : "uploaded at density 2");
            const int before = refusal.empty() ? 0 : log.Errors(refusal);
            device.Uploads.clear();
            Texture texture("plate", path);
            texture.Upload(true, later ? 1 : 2);
            if (later)
                texture.ChangeDensity(2);
            ASSERT_EQ(device.Uploads.size(), later ? 2u : 1u);
            EXPECT_EQ(device.Uploads.back().width, 3);
            EXPECT_EQ(device.Uploads.back().height, 2);
            EXPECT_EQ(texture.GetDensity(), 1);
            EXPECT_EQ(texture.GetSize(), Point(3, 2));
            EXPECT_TRUE(texture.HasMask());
            if (!refusal.empty())
            {
                EXPECT_EQ(log.Errors(refusal), before + 1) << log.Body();
            }
            // Every pixel of the plain picture is solid, everything around it clear.
            int wrong = 0;
            for (int y = -1; y <= 40; ++y)
                for (int x = -1; x <= 40; ++x)
                    wrong += texture.IsTransparent(x, y) != (x < 0 || x >= 3 || y < 0 || y >= 2);
            EXPECT_EQ(wrong, 0);
        }
    }
    EXPECT_EQ(log.Assertions("false"), 0) << log.Body();
}

TEST(TextureDensity, DenserFileNameAndWhenItIsUsed)
{
    EXPECT_EQ(Texture::DensePath("Textures/button_left_normal.png", 2), "Textures/button_left_normal@2x.png");
    EXPECT_EQ(Texture::DensePath("Textures/en/button_start_hover.png", 2),
              "Textures/en/button_start_hover@2x.png");
    EXPECT_EQ(Texture::DensePath("Fonts.d/Cambria20", 2), "Fonts.d/Cambria20@2x");
    const std::pair<double, int> scales[] = {{1.0, 1}, {1.25, 1}, {1.49, 1}, {1.5, 2}, {2.0, 2}, {3.6, 2}};
    for (const auto& [scale, density] : scales)
        EXPECT_EQ(ResourceManagerClass::DensityFor(scale), density) << scale;
}

// Denser files that arrive after the pictures were loaded at density 2 (a page's second download)
// are taken up on a retry: only the pictures that now have one are uploaded again, once; a picture
// still without one, or already dense, is left as it is.
TEST_F(TextureTest, RetryTakesUpDenserFilesAddedAfterLoading)
{
    Write("late.png", Rgba(3, 2, 255));
    Write("never.png", Rgba(3, 2, 255));
    Write("early.png", Rgba(3, 2, 255));
    Write("early@2x.png", Rgba(6, 4, 255));
    folder.Write("Textures.xml", "<Textures>\n"
                                 "<Texture name=\"late\" path=\"" +
                                     folder.File("late.png") +
                                     "\"/>\n"
                                     "<Texture name=\"never\" path=\"" +
                                     folder.File("never.png") +
                                     "\"/>\n"
                                     "<Texture name=\"early\" path=\"" +
                                     folder.File("early.png") + "\"/>\n</Textures>\n");
    ResourceManagerClass manager;
    manager.SetDensity(2);
    manager.LoadTextures(folder.File("Textures.xml"));
    ASSERT_EQ(device.Uploads.size(), 3u);
    const auto density = [&](const char* name) { return manager.Textures().at(name)->GetDensity(); };
    EXPECT_EQ(density("late"), 1);
    EXPECT_EQ(density("early"), 2);

    manager.RetryDensity();
    EXPECT_EQ(device.Uploads.size(), 3u) << "no new file, nothing uploaded";
    Write("late@2x.png", Rgba(6, 4, 255));
    manager.RetryDensity();
    ASSERT_EQ(device.Uploads.size(), 4u);
    EXPECT_EQ(device.Uploads.back().width, 6);
    EXPECT_EQ(device.Uploads.back().id, manager.Textures().at("late")->Id);
    EXPECT_EQ(density("late"), 2);
    EXPECT_EQ(density("never"), 1);
    EXPECT_EQ(density("early"), 2);
    manager.RetryDensity();
    EXPECT_EQ(device.Uploads.size(), 4u);

    // At density 1 nothing is retried, whatever files are there.
    manager.SetDensity(1);
    const std::size_t uploads = device.Uploads.size();
    manager.RetryDensity();
    EXPECT_EQ(device.Uploads.size(), uploads);
    EXPECT_EQ(log.Body(), "");
}
