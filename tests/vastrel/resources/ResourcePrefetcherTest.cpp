#include "resources/ResourcePrefetcher.h"
#include "LogCapture.h"
#include "PngFixture.h"
#include "RecordingDevice.h"
#include "TempFolder.h"
#include "resources/ResourceManagerClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <tinyxml.h>

using namespace Engine;
using TestSupport::PngFixture;

namespace
{

// Pixels that differ from one another, so that a row or channel out of place shows.
PngFixture Picture(int width, int height, int colorType, std::uint8_t seed)
{
    PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = colorType;
    const int channels = colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
    for (int i = 0; i < width * height * channels; ++i)
        png.pixels.push_back(static_cast<std::uint8_t>(seed + i * 7));
    return png;
}

// Elements nested to the depth, which the loaders refuse with a report beyond MaxXmlNesting.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<Font>";
    for (int i = 0; i < depth; ++i)
        text += "</Font>";
    return text;
}

// What loading left behind: every upload, every texture's mask and the log.
struct Outcome
{
    std::vector<TestSupport::RecordingDevice::Upload> uploads;
    std::vector<bool> masks;
    std::string log;
};

class ResourcePrefetcherTest : public ::testing::Test
{
protected:
    ResourcePrefetcherTest()
    {
        Picture(5, 3, PNG_COLOR_TYPE_RGB, 1).Write(folder.File("rgb.png"));
        Picture(4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 2).Write(folder.File("rgba.png"));
        PngFixture interlaced = Picture(9, 7, PNG_COLOR_TYPE_RGB_ALPHA, 3);
        interlaced.interlaced = true;
        interlaced.Write(folder.File("interlaced.png"));
        PngFixture palette;
        palette.width = 2;
        palette.colorType = PNG_COLOR_TYPE_PALETTE;
        palette.palette = {255, 0, 0, 0, 0, 255};
        palette.transparency = {255, 0};
        palette.pixels = {0, 1};
        palette.Write(folder.File("palette.png"));
        PngFixture grey;
        grey.colorType = PNG_COLOR_TYPE_GRAY;
        grey.pixels = {128};
        grey.Write(folder.File("grey.png"));
        PngFixture deep = Picture(2, 2, PNG_COLOR_TYPE_RGB, 4);
        deep.bitDepth = 16;
        deep.pixels.resize(2 * 2 * 6, 0x40);
        deep.Write(folder.File("deep.png"));
        const std::string whole = folder.Read("rgba.png");
        folder.Write("truncated.png", whole.substr(0, whole.size() / 2));
        folder.Write("font.xml",
                     "<Font name=\"F10\" height=\"2\"><Spacing x=\"0\" y=\"0\"/><Chars count=\"1\">"
                     "<Char code=\"65\" width=\"2\" x=\"0\" y=\"0\"/></Chars></Font>");
        Picture(4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 5).Write(folder.File("font.png"));
        folder.Write("broken.xml", "<Font name=\"B\" height=\"2\"><Spacing");
        folder.Write("deep.xml", Nested(MaxXmlNesting + 1));
        Picture(4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 6).Write(folder.File("broken.png"));
    }

    std::string In(const std::string& name) const { return folder.File(name); }

    // Uploads each file as a masked texture, with or without a prefetcher that has read them all.
    Outcome UploadAll(const std::vector<std::string>& names, bool prefetched)
    {
        std::vector<std::string> paths;
        for (const std::string& name : names)
            paths.push_back(In(name));
        TestSupport::LogCapture log;
        TestSupport::RecordingDevice device;
        std::unique_ptr<ResourcePrefetcher> prefetcher;
        if (prefetched)
        {
            prefetcher = std::make_unique<ResourcePrefetcher>(paths, std::vector<std::string>());
            prefetcher->WaitUntilRead();
        }
        Outcome outcome;
        for (const std::string& path : paths)
        {
            Texture texture(path, path);
            texture.Upload(true);
            outcome.masks.push_back(texture.HasMask());
        }
        outcome.uploads = device.Uploads;
        outcome.log = log.Body();
        return outcome;
    }

    TestSupport::TempFolder folder;
};

void ExpectSame(const Outcome& prefetched, const Outcome& plain)
{
    ASSERT_EQ(prefetched.uploads.size(), plain.uploads.size());
    for (std::size_t i = 0; i < plain.uploads.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(prefetched.uploads[i].format, plain.uploads[i].format);
        EXPECT_EQ(prefetched.uploads[i].width, plain.uploads[i].width);
        EXPECT_EQ(prefetched.uploads[i].height, plain.uploads[i].height);
        EXPECT_EQ(prefetched.uploads[i].pixels, plain.uploads[i].pixels);
    }
    EXPECT_EQ(prefetched.masks, plain.masks);
    EXPECT_EQ(prefetched.log, plain.log);
}

// Every kind of file, good and bad: the textures and the log are the same whether the images
// were decoded ahead on the worker or by the textures themselves. The worker reports nothing, so
// each bad file is reported once, by the texture that reads it again.
TEST_F(ResourcePrefetcherTest, TexturesAndLogAreTheSameWithOrWithoutPrefetching)
{
    const std::vector<std::string> names = {"rgb.png",     "rgba.png",      "interlaced.png",
                                            "palette.png", "grey.png",      "deep.png",
                                            "missing.png", "truncated.png", "not_an_image"};
    const Outcome plain = UploadAll(names, false);
    ASSERT_EQ(plain.uploads.size(), 4u);
    ASSERT_NE(plain.log, "");
    ExpectSame(UploadAll(names, true), plain);
}

TEST_F(ResourcePrefetcherTest, EachImageIsHandedOverOnceAndOnlyWhenListed)
{
    TestSupport::LogCapture log;
    ResourcePrefetcher prefetcher({In("rgba.png"), In("grey.png")}, {});
    prefetcher.WaitUntilRead();
    EXPECT_EQ(ResourcePrefetcher::Active(), &prefetcher);

    Image image;
    EXPECT_FALSE(prefetcher.TakeImage(In("rgb.png"), image)) << "not listed";
    EXPECT_FALSE(prefetcher.TakeImage(In("grey.png"), image)) << "not decodable";
    ASSERT_TRUE(prefetcher.TakeImage(In("rgba.png"), image));
    EXPECT_EQ(image.Format, FormatRGBA);
    EXPECT_EQ(image.Width, 4);
    EXPECT_NE(image.Pixels, nullptr);
    Image again;
    EXPECT_FALSE(prefetcher.TakeImage(In("rgba.png"), again)) << "already taken";
    EXPECT_EQ(again.Pixels, nullptr);
    // A file that is not there any more is read again and reported by its loader.
    EXPECT_TRUE(again.LoadPng(In("rgba.png")));
    EXPECT_EQ(log.Body(), "");
}

// A file written after the worker read it is read again: the texture shows the new picture.
TEST_F(ResourcePrefetcherTest, AFileChangedAfterReadingIsReadAgain)
{
    ResourcePrefetcher prefetcher({In("rgba.png")}, {});
    prefetcher.WaitUntilRead();
    const PngFixture changed = Picture(4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 99);
    changed.Write(In("rgba.png"));
    // Same size; a time stamp far from the first write, however coarse the file system's clock.
    const timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, In("rgba.png").c_str(), times, 0), 0);

    Image prefetched;
    EXPECT_FALSE(prefetcher.TakeImage(In("rgba.png"), prefetched));
    Image fresh;
    ASSERT_TRUE(fresh.LoadPng(In("rgba.png")));
    EXPECT_EQ(fresh.Pixels[(3 * 4 + 0) * 4], changed.pixels[0]) << "the top row of the file comes last";
}

TEST_F(ResourcePrefetcherTest, FontDescriptionsAreParsedAheadWithTheSameResult)
{
    for (const char* name : {"font.xml", "broken.xml", "deep.xml", "absent.xml"})
    {
        SCOPED_TRACE(name);
        std::string plainLog;
        std::size_t plainGlyphs = 0;
        {
            TestSupport::LogCapture log;
            TestSupport::RecordingDevice device;
            Font font(In(name));
            font.Load();
            plainLog = log.Body();
            plainGlyphs = font.HasChar(65) ? 1 : 0;
        }
        TestSupport::LogCapture log;
        TestSupport::RecordingDevice device;
        const std::string path = In(name);
        ResourcePrefetcher prefetcher({ChangeExtension(path, "png")}, {path});
        prefetcher.WaitUntilRead();
        Font font(path);
        font.Load();
        EXPECT_EQ(log.Body(), plainLog);
        EXPECT_EQ(font.HasChar(65) ? 1u : 0u, plainGlyphs);
        EXPECT_EQ(prefetcher.TakeFontDescription(path), nullptr) << "handed over once";
    }
}

// The catalogues are read silently for the worker's list; loading them then gives the same
// resources and the same log as without a prefetcher, odd entries included.
TEST_F(ResourcePrefetcherTest, CataloguesLoadTheSameWithAPrefetcher)
{
    folder.Write("Textures.xml", "<Textures><Texture name=\"a\" path=\"" + In("rgba.png") +
                                     "\" mask=\"true\"/><Texture name=\"lazy\" path=\"" + In("rgb.png") +
                                     "\" upload=\"false\"/><Texture name=\"odd\" path=\"" + In("rgb.png") +
                                     "\" upload=\"1\"/><Texture name=\"grey\" path=\"" + In("grey.png") +
                                     "\"/><Texture name=\"dotless\" path=\"nodot\"/></Textures>");
    folder.Write("Fonts.xml", "<Fonts><Font path=\"" + In("font.xml") + "\"/><Font path=\"" +
                                  In("broken.xml") + "\"/><Font path=\"" + In("deep.xml") +
                                  "\"/><Font path=\"nodot\"/></Fonts>");
    // Catalogues that nest too deep: each is reported once, by its loader.
    folder.Write("DeepTextures.xml", Nested(MaxXmlNesting + 1));
    folder.Write("DeepFonts.xml", Nested(MaxXmlNesting + 1));
    const auto load = [&](bool prefetched, const std::string& textures, const std::string& fonts)
    {
        TestSupport::LogCapture log;
        TestSupport::RecordingDevice device;
        std::unique_ptr<ResourcePrefetcher> prefetcher;
        if (prefetched)
        {
            prefetcher = ResourceManagerClass::Prefetch(In(textures), In(fonts));
            prefetcher->WaitUntilRead();
        }
        ResourceManagerClass manager;
        manager.LoadTextures(In(textures));
        manager.LoadFonts(In(fonts));
        Outcome outcome;
        outcome.uploads = device.Uploads;
        for (const auto& texture : manager.Textures())
            outcome.masks.push_back(texture.second->HasMask());
        outcome.log = log.Body() + " fonts:" + std::to_string(manager.Fonts().size());
        return outcome;
    };
    const Outcome plain = load(false, "Textures.xml", "Fonts.xml");
    ASSERT_EQ(plain.uploads.size(), 2u); // rgba and the readable font's image
    ExpectSame(load(true, "Textures.xml", "Fonts.xml"), plain);

    const Outcome deep = load(false, "DeepTextures.xml", "DeepFonts.xml");
    EXPECT_NE(deep.log.find("Elements nest deeper"), std::string::npos);
    ExpectSame(load(true, "DeepTextures.xml", "DeepFonts.xml"), deep);
}

// A loader that comes early waits for the file in the worker's hands, or reads one the worker has
// not started itself. Every way gives the same picture, the file is claimed once, and nothing the
// worker read is left behind (the sanitized build checks for leaks).
TEST_F(ResourcePrefetcherTest, ALoaderThatComesEarlyGetsTheSamePicture)
{
    const PngFixture large = Picture(512, 512, PNG_COLOR_TYPE_RGB_ALPHA, 9);
    large.Write(In("large.png"));
    Image reference;
    ASSERT_TRUE(reference.Decode(In("large.png"), true));
    const std::vector<std::uint8_t> expected(reference.Pixels.get(), reference.Pixels.get() + 512 * 512 * 4);
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        ResourcePrefetcher prefetcher({In("large.png"), In("rgba.png")}, {});
        Image image;
        ASSERT_TRUE(image.LoadPng(In("large.png")));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.Pixels.get()));
        Image again;
        EXPECT_FALSE(prefetcher.TakeImage(In("large.png"), again)) << "claimed once, however it went";
    }
}

TEST_F(ResourcePrefetcherTest, OnlyOneIsActiveAndDestroyingOneMidwayLeavesNothingBehind)
{
    const PngFixture large = Picture(256, 256, PNG_COLOR_TYPE_RGB_ALPHA, 7);
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i)
    {
        many.push_back(In("large" + std::to_string(i) + ".png"));
        large.Write(many.back());
    }
    {
        ResourcePrefetcher first(many, {});
        ResourcePrefetcher second({In("rgb.png")}, {});
        EXPECT_EQ(ResourcePrefetcher::Active(), &first);
        // Destroyed while the first is still reading: it stops after the file in hand, and frees
        // what nobody took (the sanitized build checks for leaks).
    }
    EXPECT_EQ(ResourcePrefetcher::Active(), nullptr);
}

} // namespace
