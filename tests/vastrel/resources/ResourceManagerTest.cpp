/*
 * Checks how the resource manager turns XML catalogues into textures, fonts and tracks, and what
 * it logs for duplicates, unknown names and unreadable files. The fixture writes small pictures, a
 * font description and a sound into a temporary folder, and a test then writes a catalogue
 * pointing at them and loads it. Results are read from the manager's maps, the captured log and
 * the recording device, whose upload and deletion lists show what reached the graphics side. Tests
 * that use the free lookup functions first point the global ResourceManager at their local
 * manager.
 */
#include "LogCapture.h"
#include "PngFixture.h"
#include "RecordingDevice.h"
#include "TempFolder.h"
#include "WavFixture.h"
#include "platform/AudioDevice.h"
#include "resources/ResourceManagerClass.h"
#include "resources/SoundClass.h"
#include "resources/UploadBatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <png.h>

using namespace Engine;

namespace
{

class ResourceManagerTest : public ::testing::Test
{
protected:
    // Runs anew for each test, so texture ids start again at 1 and no file or log line carries
    // over from another test.
    ResourceManagerTest()
    {
        TestSupport::PngFixture png;
        png.width = 4;
        png.height = 4;
        png.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        // 4 x 4 pixels of 4 channels make 64 bytes, all of the same value; these tests count and
        // name textures but don't compare their contents.
        png.pixels.assign(4 * 4 * 4, 200);
        png.Write(folder.File("a.png"));
        png.Write(folder.File("b.png"));
        png.Write(folder.File("f.png"));
        // Describes a font with one glyph, code 65. The description shares its base name with
        // f.png, which supplies the font's picture, so loading it adds one upload.
        folder.Write("f.xml",
                     "<Font name=\"F10\" height=\"2\"><Spacing x=\"0\" y=\"0\"/>"
                     "<Chars count=\"1\"><Char code=\"65\" width=\"2\" x=\"0\" y=\"0\"/></Chars></Font>");
        folder.Write("tone.wav", TestSupport::ToneWav());
    }

    // Wraps the elements in a root and returns the full path, ready to pass to a loader. The body
    // is inserted as it is, so callers must supply well-formed XML.
    std::string Catalogue(const std::string& name, const std::string& body)
    {
        folder.Write(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>" + body + "</Root>");
        return folder.File(name);
    }
    // The managers are locals of the test bodies and are gone by now; clearing the global keeps
    // the next test from reaching a destroyed one.
    ~ResourceManagerTest() override { ResourceManager = nullptr; }

    std::string In(const std::string& name) const { return folder.File(name); }

    // Members are destroyed in reverse order, after the test body's locals. A manager can
    // therefore still delete its textures through the device, and the log outlasts both the device
    // and the folder.
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    TestSupport::RecordingDevice device;
};

// Five elements leave three textures: the Font element is passed over and the second "a" is
// refused, which leaves "a", "lazy" and "odd".
TEST_F(ResourceManagerTest, TexturesFirstDefinitionWins)
{
    ResourceManagerClass manager;
    ResourceManager = &manager;
    manager.LoadTextures(Catalogue("Textures.xml", "<Texture name=\"a\" path=\"" + In("a.png") +
                                                       "\" mask=\"true\"/>"
                                                       "<Font name=\"ignored\" path=\"" +
                                                       In("a.png") +
                                                       "\"/>"
                                                       "<Texture name=\"a\" path=\"" +
                                                       In("b.png") +
                                                       "\"/>"
                                                       "<Texture name=\"lazy\" path=\"" +
                                                       In("b.png") +
                                                       "\" upload=\"false\"/>"
                                                       "<Texture name=\"odd\" path=\"" +
                                                       In("b.png") + "\" upload=\"1\"/>"));

    ASSERT_EQ(manager.Textures().size(), 3u);
    Texture* a = manager.GetTexture("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetPath(), In("a.png"));
    EXPECT_TRUE(a->HasMask());
    // The duplicate was decoded before it was rejected.
    EXPECT_EQ(device.Uploads.size(), 2u);
    EXPECT_EQ(log.Errors("Texture with name 'a' already defined!"), 1);
    // Without the attribute a texture is uploaded at once. The value "1" does not count as true,
    // so "odd" stays as unloaded as "lazy".
    EXPECT_FALSE(manager.GetTexture("lazy")->IsUploaded());
    EXPECT_FALSE(manager.GetTexture("odd")->IsUploaded());
    EXPECT_EQ(manager.Textures().count("ignored"), 0u);

    EXPECT_EQ(manager.GetTexture("A"), nullptr); // names are case-sensitive
    EXPECT_EQ(log.Errors("Texture with name 'A' wasn't defined!"), 1);
    // The free function goes through the global pointer set at the top of the test and must find
    // the same object.
    EXPECT_EQ(GetTexture("a"), a);
}

// Each loader and a change of density upload as one batch: where batches defer (the page), an
// upload's error is asked for once at the batch's end and reported with the batch's name; where
// they do not (the desktop), after each upload as before.
TEST_F(ResourceManagerTest, UploadsAreCheckedPerBatchWhereBatchesDefer)
{
    const std::string textures =
        Catalogue("Textures.xml", "<Texture name=\"a\" path=\"" + In("a.png") +
                                      "\"/><Texture name=\"b\" path=\"" + In("b.png") + "\"/>");
    const std::string fonts = Catalogue("Fonts.xml", "<Font path=\"" + In("f.xml") + "\"/>");
    // One row per run: whether batches defer, which operation is measured, how often the device is
    // asked for an error, and the message expected exactly once.
    struct Case
    {
        bool defers;
        const char* load;
        int questions;
        std::string report;
    };
    // Not deferring, the question count equals the uploads: two for textures a and b, three for a
    // density change, which also uploads the font's picture again. Deferring, it is one in each
    // case.
    const Case cases[] = {
        {true, "textures", 1, "Texture uploading error (1282) in the pictures of '" + textures + "'"},
        {true, "fonts", 1, "Texture uploading error (1282) in the fonts of '" + fonts + "'"},
        {true, "density", 1, "Texture uploading error (1282) in the pictures and fonts at density 2"},
        {false, "textures", 2, "Texture uploading error (1282)"},
        {false, "density", 3, "Texture uploading error (1282)"},
    };
    // The flag is shared by the whole program, so its value is kept here and put back after the
    // loop; otherwise later tests would run with the last case's setting.
    const bool desktop = UploadBatch::DefersByDefault;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.load) + (c.defers ? ", deferring" : ", each upload"));
        // A capture per case keeps the count of reports from including those of earlier cases.
        TestSupport::LogCapture caseLog;
        UploadBatch::DefersByDefault = c.defers;
        ResourceManagerClass manager;
        if (std::string(c.load) == "density")
        {
            // A density change needs resources that are already loaded. They are loaded without
            // deferring, and the case's own setting is restored before the part that is measured.
            UploadBatch::DefersByDefault = false;
            manager.LoadTextures(textures);
            manager.LoadFonts(fonts);
            UploadBatch::DefersByDefault = c.defers;
        }
        // Both are set after the preparation above, whose own uploads would otherwise raise the
        // count and use up the pending error.
        device.ErrorQuestions = 0;
        device.PendingError = 1282;
        if (std::string(c.load) == "textures")
            manager.LoadTextures(textures);
        else if (std::string(c.load) == "fonts")
            manager.LoadFonts(fonts);
        else
            manager.SetDensity(2);
        EXPECT_EQ(device.ErrorQuestions, c.questions);
        // Even with three questions there is one report, because the device hands out the pending
        // error once.
        EXPECT_EQ(caseLog.Errors(c.report), 1);
    }
    UploadBatch::DefersByDefault = desktop;
}

// The catalogue gives paths only, so the map key comes from the description itself: "F10". A font
// with upload="false" hasn't read its description and is filed under the empty name.
TEST_F(ResourceManagerTest, FontsAreKeyedByTheirDescribedName)
{
    ResourceManagerClass manager;
    ResourceManager = &manager;
    manager.LoadFonts(Catalogue("Fonts.xml", "<Font path=\"" + In("f.xml") +
                                                 "\"/>"
                                                 "<Texture path=\"" +
                                                 In("f.xml") +
                                                 "\"/>"
                                                 "<Font path=\"" +
                                                 In("f.xml") +
                                                 "\"/>"
                                                 "<Font path=\"" +
                                                 In("f.xml") +
                                                 "\" upload=\"false\"/>"
                                                 "<Font path=\"" +
                                                 In("f.xml") + "\" upload=\"false\"/>"));
    // Four Font elements make two entries: the second loaded one clashes on "F10" and the second
    // unloaded one on the empty name. The Texture element is ignored.
    ASSERT_EQ(manager.Fonts().size(), 2u);
    EXPECT_EQ(GetFont("F10"), manager.Fonts().at("F10").get());
    EXPECT_EQ(manager.Fonts().at("")->GetCharCount(), 0u);
    EXPECT_EQ(log.Errors("Font with name 'F10' already exists!"), 1);
    EXPECT_EQ(log.Errors("Font with name '' already exists!"), 1);
    EXPECT_EQ(manager.GetFont("Tahoma14"), nullptr);
    EXPECT_EQ(log.Errors("Font with name 'Tahoma14' wasn't defined!"), 1);
}

TEST_F(ResourceManagerTest, TracksByElementName)
{
    // SDL picks its audio driver during initialisation, so this must come before Init; the dummy
    // driver lets the test run without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundClass sound;
    sound.Init();
    ASSERT_TRUE(sound.IsInitialised());
    {
        // The inner scope destroys the manager while sound is still alive, so the handle count can
        // be checked with the audio device open.
        ResourceManagerClass manager;
        ResourceManager = &manager;
        manager.LoadTracks(Catalogue("Tracks.xml", "<Music name=\"theme\" path=\"" + In("tone.wav") +
                                                       "\" volume=\"0.5\"/>"
                                                       "<Stream name=\"stream\" path=\"" +
                                                       In("tone.wav") +
                                                       "\"/>"
                                                       "<Sample name=\"click\" path=\"" +
                                                       In("tone.wav") +
                                                       "\" volume=\"loud\"/>"
                                                       "<Sample name=\"click\" path=\"" +
                                                       In("tone.wav") +
                                                       "\"/>"
                                                       "<Sample name=\"lazy\" path=\"" +
                                                       In("tone.wav") +
                                                       "\" upload=\"false\"/>"
                                                       "<Sample name=\"gone\" path=\"" +
                                                       In("gone.wav") + "\"/>"));
        const auto& tracks = manager.Tracks();
        // Kept are "theme", the first "click", "lazy" and "gone". A track whose file is missing
        // still gets its entry, but stays unloaded.
        ASSERT_EQ(tracks.size(), 4u);
        EXPECT_EQ(tracks.at("theme")->GetKind(), 1);
        EXPECT_FLOAT_EQ(tracks.at("theme")->GetVolume(), 0.5f);
        EXPECT_TRUE(tracks.at("theme")->IsLoaded());
        // A volume that isn't a number, here "loud", ends up as 0 and doesn't stop the track from
        // loading.
        EXPECT_EQ(tracks.at("click")->GetVolume(), 0.0f);
        EXPECT_TRUE(tracks.at("click")->IsLoaded());
        EXPECT_FALSE(tracks.at("lazy")->IsLoaded());
        EXPECT_FALSE(tracks.at("gone")->IsLoaded());
        EXPECT_EQ(log.Errors("Track with name 'click' already exists!"), 1);
        EXPECT_EQ(log.Errors("Cann't load track from file '" + In("gone.wav") + "', error code2!"), 1);
        // "Stream", the duplicate and the missing file.
        EXPECT_EQ(log.Assertions("false"), 3);
        // The two handles belong to "theme" and "click"; the refused duplicate must not leave a
        // third one open.
        EXPECT_EQ(AudioDevice::HandleCount(), 2);
    }
    // The manager released its audio data while the device was still open.
    EXPECT_EQ(AudioDevice::HandleCount(), 0);
    EXPECT_TRUE(AudioDevice::IsInitialised());
}

TEST_F(ResourceManagerTest, MissingCataloguesLeaveTheMapsEmpty)
{
    ResourceManagerClass manager;
    ResourceManager = &manager;
    manager.LoadTracks(In("Tracks.xml"));
    manager.LoadTextures(In("Textures.xml"));
    manager.LoadFonts(In("Fonts.xml"));
    // The Texture tag is never closed, so this file exists but fails to parse, unlike the three
    // missing catalogues before it.
    folder.Write("broken.xml", "<Root><Texture name=\"a\"</Root>");
    manager.LoadTextures(In("broken.xml"));
    // Three missing files and one malformed file give four failed loads, each leaving the manager
    // usable.
    EXPECT_EQ(log.Assertions("doc.LoadFile()"), 4);
    EXPECT_TRUE(manager.Textures().empty());
    EXPECT_EQ(GetFont("Cambria20"), nullptr);
    EXPECT_EQ(log.Errors("Font with name 'Cambria20' wasn't defined!"), 1);
}

TEST_F(ResourceManagerTest, DestructionReleasesTexturesBeforeFonts)
{
    {
        ResourceManagerClass manager;
        ResourceManager = &manager;
        // Fonts are loaded first so that the font's picture gets id 1. Deletion in order of
        // creation would then start with 1, which the checks below rule out.
        manager.LoadFonts(Catalogue("Fonts.xml", "<Font path=\"" + In("f.xml") + "\"/>"));
        manager.LoadTextures(Catalogue("Textures.xml", "<Texture name=\"z\" path=\"" + In("a.png") +
                                                           "\"/>"
                                                           "<Texture name=\"b\" path=\"" +
                                                           In("b.png") + "\"/>"));
    }
    // Font image 1, textures 2 and 3: the textures go first.
    ASSERT_EQ(device.Deleted.size(), 3u);
    // The sum allows either order of the two textures: of the ids 1, 2 and 3, only 2 and 3 add up
    // to 5.
    EXPECT_EQ(device.Deleted[0] + device.Deleted[1], 5u);
    EXPECT_EQ(device.Deleted[2], 1u);
    // The manager has just been destroyed, so the global must be cleared before the lookup. With
    // no manager, the free function returns null and logs the same message as for an unknown name.
    ResourceManager = nullptr;
    EXPECT_EQ(GetTexture("z"), nullptr);
    EXPECT_EQ(log.Errors("Texture with name 'z' wasn't defined!"), 1);
}

} // namespace
