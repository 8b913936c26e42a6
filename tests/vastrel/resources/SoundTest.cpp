/*
 * Tests the sound system and its two track kinds, Music and Sample, through SDL's driver choice.
 * Each test calls Start with a driver name, which brings the device up or makes it fail, then
 * checks three places: the device state read through AudioDevice, the error lines held by the log
 * capture, and the message boxes gathered in a vector. Sound files are written into a temporary
 * folder first, so the paths in the expected messages are built from it.
 */
#include "LogCapture.h"
#include "TempFolder.h"
#include "WavFixture.h"
#include "platform/AudioDevice.h"
#include "resources/Music.h"
#include "resources/Sample.h"
#include "resources/SoundClass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace Engine;

namespace
{

// A sound system on SDL's silent dummy driver, or on a driver that does not exist.
class SoundTest : public ::testing::Test
{
protected:
    void Start(const char* driver)
    {
        // SDL picks its driver from this variable while audio starts, so it must be set before
        // Init; the 1 replaces a value left by an earlier test.
        setenv("SDL_AUDIODRIVER", driver, 1);
        // Installed before Init so that a failed start lands in boxes as "caption: text".
        sound.SetMessageBox([this](const std::string& caption, const std::string& text)
                            { boxes.push_back(caption + ": " + text); });
        sound.Init();
    }

    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    SoundClass sound;
    std::vector<std::string> boxes;
};

TEST_F(SoundTest, TracksLoadOnAWorkingDevice)
{
    Start("dummy");
    ASSERT_TRUE(sound.IsInitialised());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(AudioDevice::GetConfig(AudioDevice::ConfigSampleVolume), 5000);
    EXPECT_EQ(AudioDevice::GetConfig(AudioDevice::ConfigStreamVolume), 7500);

    folder.Write("tone.wav", TestSupport::ToneWav());
    Music music("theme", folder.File("tone.wav"));
    Sample sample("click", folder.File("tone.wav"));
    EXPECT_EQ(music.GetKind(), 1);
    EXPECT_EQ(sample.GetKind(), 2);
    music.Load();
    sample.Load();
    EXPECT_TRUE(music.IsLoaded());
    EXPECT_TRUE(sample.IsLoaded());
    EXPECT_NE(music.GetAudioHandle(), sample.GetAudioHandle());

    sample.Load();
    // A second Load on a loaded track is refused with one error line, which also accounts for the
    // single "false" assertion counted at the end.
    EXPECT_EQ(log.Errors("Track 'click' already loaded '" + folder.File("tone.wav") + "'!"), 1);

    sample.Unload();
    EXPECT_FALSE(sample.IsLoaded());
    // The data is gone from the device too.
    EXPECT_EQ(AudioDevice::HandleCount(), 1);
    EXPECT_EQ(log.Assertions("false"), 1);
}

TEST_F(SoundTest, LoadFailuresCarryTheDeviceErrorCode)
{
    Start("dummy");
    folder.Write("noise.wav", "this is no audio at all");
    struct Case
    {
        std::string file;
        int code;
    };
    const Case cases[] = {{"absent.wav", 2}, {"noise.wav", 41}};
    for (const Case& c : cases)
    {
        Sample sample("s", folder.File(c.file));
        Music music("m", folder.File(c.file));
        sample.Load();
        music.Load();
        EXPECT_FALSE(sample.IsLoaded());
        EXPECT_FALSE(music.IsLoaded());
        // The message holds the path but not the track's name, so the sample and the music write
        // the same line and the count is 2. No space precedes the number: "error code41!" for
        // noise.wav.
        EXPECT_EQ(log.Errors("Cann't load track from file '" + folder.File(c.file) + "', error code" +
                             std::to_string(c.code) + "!"),
                  2);
    }
}

TEST_F(SoundTest, FocusPausesAndResumesOutput)
{
    Start("dummy");
    sound.PauseOutput();
    EXPECT_TRUE(AudioDevice::IsPaused());
    sound.StartOutput();
    EXPECT_FALSE(AudioDevice::IsPaused());
}

TEST_F(SoundTest, WithoutADeviceTheProgramGoesOnSilently)
{
    Start("no-such-driver");
    EXPECT_FALSE(sound.IsInitialised());
    EXPECT_EQ(boxes, std::vector<std::string>{"Initializing: Unable to initialize sound system!"});

    folder.Write("tone.wav", TestSupport::ToneWav());
    Music music("theme", folder.File("tone.wav"));
    music.Load();
    EXPECT_EQ(log.Errors("Cann't load track from file '" + folder.File("tone.wav") + "', error code8!"), 1);
    // With no device started, pausing and resuming must still leave the output reported as not
    // paused.
    sound.PauseOutput();
    sound.StartOutput();
    EXPECT_FALSE(AudioDevice::IsPaused());
}

} // namespace
