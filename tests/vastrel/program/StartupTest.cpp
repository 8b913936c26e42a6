/*
 * Runs the start-up routine from creation to shutdown against a scripted platform and compares
 * what it returns, asks of the platform, shows in boxes and writes to the log. A test first fills
 * the platform's script (ticks, events, failures, paths), then calls Run, and reads the recorded
 * calls and the log afterwards, once the log is closed. The fixture works inside the log capture's
 * folder, so relative names such as "Log.html" and the catalogues refer to files there. The
 * parameterised fixtures at the end also switch a program-wide flag and put it back in TearDown,
 * so that the order of the tests does not matter.
 */
#include "program/Startup.h"
#include "LogCapture.h"
#include "PngFixture.h"
#include "RecordingDevice.h"
#include "ScriptedPlatform.h"
#include "TempFolder.h"
#include "app/ApplicationClass.h"
#include "app/WindowClass.h"
#include "frame/Log.h"
#include "frame/Math.h"
#include "platform/AudioDevice.h"
#include "resources/ResourceManagerClass.h"
#include "resources/UploadBatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using Engine::PlatformEvent;
using Strings = std::vector<std::string>;
using TestSupport::ScriptedPlatform;

namespace
{

// The closing markup that the exact log comparisons expect after the last entry.
const char* const Tail = "</font></body></html>";

// The log without its error lines and assertion reports: these runs have no widget file, so the
// game's own steps report what they miss; the frame's lines around them are checked exactly.
std::string FrameLines(const std::string& text)
{
    // The match is non-greedy, so it ends at the first "<br />" after the coloured tag. A greedy
    // one would run on to the last "<br />" and swallow the frame's own lines between two reports.
    static const std::regex Reports("<font color=\"#(BF0000|0000BF)\">.*?<br />");
    return std::regex_replace(text, Reports, "");
}

// Runs the start-up routine in the log capture's folder, so that its "Log.html" is the captured
// one, and closes the log afterwards as the process exit would.
class StartupTest : public testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test runs in the wrong folder.
    void SetUp() override
    {
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        // Kept before the change of folder, because TearDown returns to it.
        Previous = buffer;
        // The capture gives the path of its file; cutting it at the last slash leaves the folder.
        const std::string path = Log.Path();
        ASSERT_EQ(chdir(path.substr(0, path.rfind('/')).c_str()), 0);
        // A silent sound device and empty catalogues: these runs check the frame's own steps.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The names are relative, so this must follow the chdir. A test that needs entries writes
        // the same file again, which replaces the empty catalogue.
        for (const char* name : {"Tracks.xml", "Textures.xml", "Fonts.xml"})
            std::ofstream(name) << "<Catalogue/>";
    }
    // The working folder belongs to the whole process: left changed, it would carry over into the
    // next test.
    void TearDown() override { EXPECT_EQ(chdir(Previous.c_str()), 0); }

    // Returns the exit code for the test to judge, and checks on each run, failed start-ups
    // included, that the window and application pointers are null again.
    int Run()
    {
        const int code = Startup(Platform);
        // The qualifier is needed: inside the fixture a plain Log is the capture below, not the
        // program's log.
        Engine::Log.Close();
        EXPECT_EQ(Engine::Window, nullptr);
        EXPECT_EQ(Engine::Application, nullptr);
        return code;
    }

    TestSupport::LogCapture Log;
    ScriptedPlatform Platform;
    std::string Previous;
};

// The reference run: one frame is drawn and then the window is closed.
TEST_F(StartupTest, WholeRunCreatesShowsLoopsAndShutsDownInOrder)
{
    Platform.Ticks = {100, 1000, 1010};
    Platform.Modes = {Engine::DisplayMode(1024, 768)};
    // The default event carries nothing for the loop to handle, so that pass draws the frame
    // behind the single "SwapBuffers"; Close ends the loop on the next one.
    Platform.Events = {PlatformEvent(), PlatformEvent::Make(PlatformEvent::Kind::Close)};

    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(FrameLines(Log.Text()),
              std::string(TestSupport::LogCapture::Header) +
                  "07:31:02 Application start!<br /><br />07:31:02 Entering message loop...<br />"
                  "07:31:02 Message loop left.<br />07:31:02 Application shutdown!<br />" +
                  Tail);
    // The list is compared whole, so an added, missing or moved platform call fails here. Two
    // orders stand out: the window gets its style and rectangle before it is shown, and the
    // context is deleted after the window is destroyed and the quit is posted.
    EXPECT_EQ(Platform.Calls, (Strings{"InitVideo", "CreateWindow", "CreateContext", "SetSwapInterval 1",
                                       "TestFullscreenMode 1024x768", "SetWindowStyle windowed",
                                       "SetWindowRect", "ShowWindow", "RaiseWindow", "SwapBuffers",
                                       "DestroyWindow", "PostQuit", "DeleteContext"}));
    // The client area is 800x600 although the one display mode offered is 1024x768.
    EXPECT_EQ(Platform.ClientWidth, 800);
    EXPECT_EQ(Platform.ClientHeight, 600);
    EXPECT_EQ(Platform.Title, u"Vastrel");
    EXPECT_TRUE(Platform.Boxes.empty());
}

// One failing creation step with the wordings expected of it. Account is Message followed by "
// Reason: " and Reason, or by " The system gave no reason." when Reason is empty; Logged is the
// same sentence with its markup characters escaped.
struct FailureCase
{
    const char* Name;
    // Whether each step works; the one that is false is the step that fails.
    bool Video, Window, Context;
    // Must not be empty: its first entry is the call at which the test starts comparing.
    Strings Calls; // after the failing creation step
    const char* Message;
    const char* Reason;  // the system's
    const char* Account; // on standard error
    const char* Logged;  // in the log's error line
};

// Lets GoogleTest print a case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FailureCase& test)
{
    return out << test.Name;
}

// StartupTest is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StartupFailure : public StartupTest, public testing::WithParamInterface<FailureCase>
{
};

// The box keeps its text; the system's reason is not lost behind it: standard error and the log
// name it (as text in the page), and the process ends with a failure status.
TEST_P(StartupFailure, ShowsItsMessageNamesTheReasonAndEndsWithAFailureStatus)
{
    const FailureCase& test = GetParam();
    Platform.VideoWorks = test.Video;
    Platform.WindowWorks = test.Window;
    Platform.ContextWorks = test.Context;
    Platform.FailureReason = test.Reason;

    // The capture has to start before the run and is ended by fetching its text; the checks below
    // then print to the real standard error again.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), 1);
    const std::string standardError = testing::internal::GetCapturedStderr();

    ASSERT_EQ(Platform.Boxes.size(), 1u);
    EXPECT_EQ(Platform.Boxes[0].Caption, "Initializing");
    EXPECT_EQ(Platform.Boxes[0].Text, test.Message);
    EXPECT_EQ(Platform.Boxes[0].Kind, ScriptedPlatform::Icon::Warning);
    // Drops the calls before the failing step, which other tests cover. For the "OpenGL" case
    // "InitVideo" and "CreateWindow" go and the list starts at "CreateContext". If the step was
    // never called, the list runs empty and the comparison fails.
    Strings after = Platform.Calls;
    while (!after.empty() && after.front() != test.Calls.front())
        after.erase(after.begin());
    EXPECT_EQ(after, test.Calls);
    // A start-up that fails must never have shown its window.
    EXPECT_TRUE(Platform.CallsStartingWith("ShowWindow").empty());
    EXPECT_EQ(standardError, std::string("vastrel: ") + test.Account + "\n");
    // Compared without FrameLines, which would remove the very error line under test. No message
    // loop or shutdown line may follow it.
    EXPECT_EQ(Log.Text(),
              std::string(TestSupport::LogCapture::Header) +
                  "07:31:02 Application start!<br /><br /><font color=\"#BF0000\">07:31:02</font> "
                  "<font color=\"#000000\">" +
                  test.Logged + "</font><br />" + Tail);
}

// One case for each creation step, and a second one for the first step with an empty reason. The
// first reason holds "<", "&" and ">" to show that standard error gets it as it is and the log
// gets it escaped. The later the step, the more there is to undo: the "OpenGL" case also destroys
// the window and posts the quit after its box. The names become parts of test names, so they are
// unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailure,
    testing::Values(
        FailureCase{
            "WindowClass",
            false,
            true,
            true,
            {"InitVideo", "MessageBox Function 'RegisterClassEx' failed!"},
            "Function 'RegisterClassEx' failed!",
            "No available video device <x11 & wayland>",
            "Function 'RegisterClassEx' failed! Reason: No available video device <x11 & wayland>",
            "Function 'RegisterClassEx' failed! Reason: No available video device &lt;x11 &amp; wayland&gt;"},
        FailureCase{"WindowClassWithoutAReason",
                    false,
                    true,
                    true,
                    {"InitVideo", "MessageBox Function 'RegisterClassEx' failed!"},
                    "Function 'RegisterClassEx' failed!",
                    "",
                    "Function 'RegisterClassEx' failed! The system gave no reason.",
                    "Function 'RegisterClassEx' failed! The system gave no reason."},
        FailureCase{"Window",
                    true,
                    false,
                    true,
                    {"CreateWindow", "RestoreDesktopMode", "MessageBox Function 'CreateWindowEx' failed!"},
                    "Function 'CreateWindowEx' failed!",
                    "Couldn't find matching GLX visual",
                    "Function 'CreateWindowEx' failed! Reason: Couldn't find matching GLX visual",
                    "Function 'CreateWindowEx' failed! Reason: Couldn't find matching GLX visual"},
        FailureCase{"OpenGL",
                    true,
                    true,
                    false,
                    {"CreateContext", "RestoreDesktopMode", "MessageBox Unable to initialize OpenGL!",
                     "DestroyWindow", "PostQuit"},
                    "Unable to initialize OpenGL!",
                    "Could not create GL context: BadValue",
                    "Unable to initialize OpenGL! Reason: Could not create GL context: BadValue",
                    "Unable to initialize OpenGL! Reason: Could not create GL context: BadValue"}),
    [](const testing::TestParamInfo<FailureCase>& tested) { return std::string(tested.param.Name); });

// The tick count reads the same at every start-up; the random choices must not. The generator is
// seeded from the precise clock, all of it.
TEST_F(StartupTest, RandomGeneratorIsSeededFromThePreciseClock)
{
    // One value with bits in the low half alone, one in the high half alone and one in both, so a
    // seed that ignored either half would not pass unnoticed.
    const std::uint64_t clocks[] = {0x0000000000001234u, 0x0000000500000000u, 0x123456789ABCDEF0u};
    std::vector<int> firstDraws;
    for (const std::uint64_t clock : clocks)
    {
        // A fresh platform for each run, so that no events, calls or boxes are left from the one
        // before.
        Platform = ScriptedPlatform();
        // The same ticks in each run: a difference in the draws cannot come from them.
        Platform.Ticks = {0, 1000, 1010};
        Platform.Events = {PlatformEvent::Make(PlatformEvent::Kind::Close)};
        Platform.PreciseClock = clock;
        EXPECT_EQ(Run(), 0);
        // The first two numbers after the run. Braced initialisers are evaluated from left to
        // right, so drawn[0] is the earlier one. The comparison also relies on the run itself
        // drawing nothing after it seeds the generator.
        const int drawn[] = {Engine::NextRandom(), Engine::NextRandom()};
        // Seeding again from the same clock restarts the sequence, which must give the same two
        // numbers.
        Engine::SeedRandom(Engine::SeedFromClock(clock));
        EXPECT_EQ(drawn[0], Engine::NextRandom()) << std::hex << clock;
        EXPECT_EQ(drawn[1], Engine::NextRandom()) << std::hex << clock;
        firstDraws.push_back(drawn[0]);
    }
    // Different clocks must also lead to different first numbers; matching the seed function alone
    // would not show that.
    EXPECT_NE(firstDraws[0], firstDraws[1]);
    EXPECT_NE(firstDraws[1], firstDraws[2]);
}

// A missing log is no reason to stop: the exit code is 0, a frame is drawn and the box is an
// Information one, not the Warning of a failed creation step.
TEST_F(StartupTest, LogThatCannotBeCreatedIsAPlatformBoxAndTheGameRunsOn)
{
    // A folder where the log file should be: the file cannot be created. The capture's file is
    // closed first: Windows removes no open file.
    Engine::Log.Close();
    // The capture's own file has to go first, because mkdir fails on a name already in use.
    ASSERT_EQ(unlink("Log.html"), 0);
    ASSERT_EQ(mkdir("Log.html", 0755), 0);
    Platform.Ticks = {100, 1000, 1010};
    Platform.Events = {PlatformEvent(), PlatformEvent::Make(PlatformEvent::Kind::Close)};

    EXPECT_EQ(Run(), 0);

    ASSERT_EQ(Platform.Boxes.size(), 1u);
    EXPECT_EQ(Platform.Boxes[0].Caption, "Initializing");
    EXPECT_EQ(Platform.Boxes[0].Text, "Unable to create log file!");
    EXPECT_EQ(Platform.Boxes[0].Kind, ScriptedPlatform::Icon::Information);
    EXPECT_EQ(Platform.Swaps, 1);
    // Removes the folder again; rmdir takes only an empty one, so this also shows that nothing was
    // put inside.
    ASSERT_EQ(rmdir("Log.html"), 0);
}

TEST_F(StartupTest, LogGoesWhereThePlatformPlacesIt)
{
    // Created by the test before the run, so that the log only has to be opened there.
    ASSERT_EQ(mkdir("state", 0700), 0);
    Platform.Files.LogPath = "state/Log.html";
    Platform.Ticks = {100, 1000, 1010};
    Platform.Events = {PlatformEvent(), PlatformEvent::Make(PlatformEvent::Kind::Close)};

    EXPECT_EQ(Run(), 0);

    // Read straight from the placed file, not through the capture.
    std::ifstream file("state/Log.html");
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Application shutdown!"), std::string::npos) << text;
    EXPECT_TRUE(Platform.Boxes.empty());
    // The file goes first, since rmdir removes only empty folders.
    std::remove("state/Log.html");
    rmdir("state");
}

TEST_F(StartupTest, FoldersThatCannotBeMadeAreOneBoxAndTheGameRunsOn)
{
    // Empty paths together with the problems found stand for folders that could not be made.
    Platform.Files.LogPath = "";
    Platform.Files.ProgressPath = "";
    Platform.Files.Problems = {"No folder for the progress.", "No folder for the log."};
    Platform.Ticks = {100, 1000, 1010};
    Platform.Events = {PlatformEvent(), PlatformEvent::Make(PlatformEvent::Kind::Close)};

    EXPECT_EQ(Run(), 0);

    ASSERT_EQ(Platform.Boxes.size(), 1u);
    EXPECT_EQ(Platform.Boxes[0].Caption, "Initializing");
    // Both problems share one box, in the order given and parted by a blank line.
    EXPECT_EQ(Platform.Boxes[0].Text, "No folder for the progress.\n\nNo folder for the log.");
    EXPECT_EQ(Platform.Boxes[0].Kind, ScriptedPlatform::Icon::Warning);
    EXPECT_EQ(Platform.Swaps, 1);
    // Guards the index below. The box's own entry is at index 0, so "InitVideo" comes second.
    ASSERT_GE(Platform.Calls.size(), 2u);
    EXPECT_EQ(Platform.Calls[1], "InitVideo"); // the box came before the window
}

// Where sound waits for the first frame (the page), the device is closed and no track is loaded
// until that frame is swapped, and both are there from the loop's next pass on; elsewhere they are
// before the window shows. Either way the device closes at the shutdown.
class StartupSound : public StartupTest, public testing::WithParamInterface<bool>
{
protected:
    // The flag is program-wide; without this the next test would run with this one's setting.
    void TearDown() override
    {
        SoundAfterFirstFrame = Desktop;
        StartupTest::TearDown();
    }
    // Read when the fixture is constructed, before the test body changes the flag, so it holds the
    // setting to restore.
    const bool Desktop = SoundAfterFirstFrame;
};

TEST_P(StartupSound, OpensBeforeTheWindowOrOnceTheFirstFrameIsSwapped)
{
    const bool deferred = GetParam();
    SoundAfterFirstFrame = deferred;
    // Replaces the empty catalogue from SetUp with one sample, so that a loaded catalogue counts 1
    // and an unloaded one 0.
    std::ofstream("Tracks.xml") << "<Tracks><Sample name=\"tick\" path=\"tick.wav\"/></Tracks>";
    Platform.Ticks = {100, 1000, 1010, 1020};
    Platform.Events = {PlatformEvent(), PlatformEvent(), PlatformEvent::Make(PlatformEvent::Kind::Close)};
    // At each poll: the frames swapped by then, whether the device is open, the tracks loaded.
    Strings polls;
    // Called from inside Run, while polls is still alive, which makes the capture by reference
    // valid.
    Platform.OnPoll = [this, &polls]
    {
        // The manager is a pointer that may be null at a poll; that counts as no tracks.
        const std::size_t tracks = Engine::ResourceManager ? Engine::ResourceManager->Tracks().size() : 0;
        polls.push_back(std::to_string(Platform.Swaps) +
                        (Engine::AudioDevice::IsInitialised() ? " open " : " closed ") +
                        std::to_string(tracks));
    };

    EXPECT_EQ(Run(), 0);

    // Three events give three polls. When deferred, the first sees no swap, a closed device and no
    // track, and the second, after one swap, sees both there; otherwise both are there from the
    // first poll on.
    EXPECT_EQ(polls, deferred ? (Strings{"0 closed 0", "1 open 1", "2 open 1"})
                              : (Strings{"0 open 1", "1 open 1", "2 open 1"}));
    EXPECT_FALSE(Engine::AudioDevice::IsInitialised());
    EXPECT_TRUE(Platform.Boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(WhenSoundOpens, StartupSound, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param)
                         { return param.param ? "AfterTheFirstFrame" : "BeforeTheWindow"; });

// Where the uploads' errors are asked for by batch (the page), the start-up's pictures and fonts
// are one batch, asked once and named in the report; elsewhere each upload asks.
class StartupUploads : public StartupTest, public testing::WithParamInterface<bool>
{
protected:
    // Restores the program-wide default, as the sound fixture does with its flag.
    void TearDown() override
    {
        Engine::UploadBatch::DefersByDefault = Desktop;
        StartupTest::TearDown();
    }
    const bool Desktop = Engine::UploadBatch::DefersByDefault;
};

TEST_P(StartupUploads, AreOneBatchWhereBatchesDefer)
{
    const bool deferred = GetParam();
    Engine::UploadBatch::DefersByDefault = deferred;
    TestSupport::PngFixture png;
    png.pixels = {1, 2, 3};
    png.Write("a.png");
    // Two names for one picture file make two textures, hence the two uploads expected below.
    std::ofstream("Textures.xml") << "<Textures><Texture name=\"a\" path=\"a.png\"/>"
                                     "<Texture name=\"b\" path=\"a.png\"/></Textures>";
    // Has to exist before the run, since the uploads are recorded on it.
    TestSupport::RecordingDevice device;
    device.PendingError = 1282;
    Platform.Events = {PlatformEvent(), PlatformEvent::Make(PlatformEvent::Kind::Close)};

    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(device.Uploads.size(), 2u);
    // One question for the batch, or one for each of the two uploads. Either way the pending error
    // is reported once, and only the batch's report says where it came from.
    EXPECT_EQ(device.ErrorQuestions, deferred ? 1 : 2);
    EXPECT_EQ(Log.Errors(deferred ? "Texture uploading error (1282) in the pictures and fonts of the start-up"
                                  : "Texture uploading error (1282)"),
              1);
}

INSTANTIATE_TEST_SUITE_P(ErrorChecks, StartupUploads, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param)
                         { return param.param ? "ByBatch" : "EachUpload"; });

TEST_F(StartupTest, WithoutSoundTheGameStartsRunsAndShutsDownNormally)
{
    // A driver name SDL does not know, so opening the sound fails. It overrides the "dummy" of
    // SetUp, which sets that again for the next test.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Platform.Ticks = {100, 1000, 1010};
    // Losing and regaining the focus in mid-run takes the loop through both changes without a
    // sound device.
    Platform.Events = {PlatformEvent(), PlatformEvent::Make(PlatformEvent::Kind::FocusLost),
                       PlatformEvent::Make(PlatformEvent::Kind::FocusGained), PlatformEvent(),
                       PlatformEvent::Make(PlatformEvent::Kind::Close)};

    EXPECT_EQ(Run(), 0);

    ASSERT_EQ(Platform.Boxes.size(), 1u);
    EXPECT_EQ(Platform.Boxes[0].Caption, "Initializing");
    EXPECT_EQ(Platform.Boxes[0].Text, "Unable to initialize sound system!");
    EXPECT_EQ(Platform.Boxes[0].Kind, ScriptedPlatform::Icon::Information);
    EXPECT_EQ(Platform.Swaps, 1);
    // The same frame lines as in a run with sound. Error lines are filtered out here, so this says
    // nothing about them.
    EXPECT_EQ(FrameLines(Log.Text()),
              std::string(TestSupport::LogCapture::Header) +
                  "07:31:02 Application start!<br /><br />07:31:02 Entering message loop...<br />"
                  "07:31:02 Message loop left.<br />07:31:02 Application shutdown!<br />" +
                  Tail);
}

} // namespace
