#include "frame/Log.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Engine;

namespace
{

LocalTime FixedTime()
{
    LocalTime time;
    time.year = 2026;
    time.month = 3;
    time.day = 4;
    time.hour = 17;
    time.minute = 5;
    time.second = 9;
    return time;
}

TEST(Log, WholeRunIsByteExact)
{
    TestSupport::TempFolder folder;
    {
        LogClass log;
        log.SetClock(FixedTime);
        ASSERT_TRUE(log.Open(folder.File("Log.html")));
        log.Info("Application start!");
        log.EmptyLine();
        log.Error("Unable to load texture 'a<b>&c'");
        log.Assertion("vastrel/frame/String.cpp", 90, "false");
        log.Write("raw");
        log.Line("line");
    } // the destructor writes the tail

    const std::string expected =
        "<html><head><title>Log file</title></head><body><font face=\"Tahoma\" size=\"2pt\" "
        "color=\"#4F4F4F\">"
        "Current date is 04.03.2026, 17:05:09<br />"
        "17:05:09 Application start!<br />"
        "<br />"
        "<font color=\"#BF0000\">17:05:09</font> <font color=\"#000000\">Unable to load texture "
        "'a<b>&c'</font><br />"
        "<font color=\"#0000BF\">17:05:09</font> <font color=\"#000000\">Assertion failed in "
        "'vastrel/frame/String.cpp' at line 90 with '<font color=\"#BF0000\">false</font>'!</font><br />"
        "rawline<br />"
        "</font></body></html>";
    const std::string text = folder.Read("Log.html");
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

// Text built at run time (names and paths from files, the system's messages) cannot become
// markup in the page, whichever call carries it; a literal of the program's own is written as it
// stands, and ordinary text is the same bytes either way.
TEST(Log, OutsideTextIsEscapedAndTheProgramsOwnTextIsNot)
{
    struct Case
    {
        const char* Outside;
        const char* Written;
    };
    const Case cases[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"C:/Games/Tom & Jerry/<new>/Levels.xml", "C:/Games/Tom &amp; Jerry/&lt;new&gt;/Levels.xml"},
        {"&amp; stays visible as typed", "&amp;amp; stays visible as typed"},
        {"Осьминог 'quoted' \"twice\"", "Осьминог 'quoted' \"twice\""},
        {"", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Outside);
        TestSupport::TempFolder folder;
        {
            LogClass log;
            log.SetClock(FixedTime);
            ASSERT_TRUE(log.Open(folder.File("Log.html")));
            const std::string outside = test.Outside;
            log.Info(outside);
            log.Error("Level '" + outside + "' has no name");
            log.Failure(outside, "vastrel/game/LevelLoader.cpp", 7);
            log.Line(outside);
            log.Write(outside);
            // A C string from the system (an SDL message, an environment variable) is outside text too.
            log.Error(test.Outside);
        }
        const std::string written = test.Written;
        const std::string expected =
            "<html><head><title>Log file</title></head><body><font face=\"Tahoma\" size=\"2pt\" "
            "color=\"#4F4F4F\">Current date is 04.03.2026, 17:05:09<br />"
            "17:05:09 " +
            written +
            "<br />"
            "<font color=\"#BF0000\">17:05:09</font> <font color=\"#000000\">Level '" +
            written +
            "' has no name</font><br />"
            "<font color=\"#BF0000\">17:05:09</font> <font color=\"#000000\">" +
            written +
            "</font><br />"
            "<font color=\"#0000BF\">17:05:09</font> <font color=\"#000000\">Assertion failed in "
            "'vastrel/game/LevelLoader.cpp' at line 7 with '<font color=\"#BF0000\">false</font>'!</font><br "
            "/>" +
            written + "<br />" + written +
            "<font color=\"#BF0000\">17:05:09</font> <font color=\"#000000\">" + written +
            "</font><br /></font></body></html>";
        EXPECT_EQ(folder.Read("Log.html"), expected);
    }
}

TEST(Log, AssertMacroCarriesExpressionFileAndLine)
{
    TestSupport::LogCapture capture;
    const int value = 3;
    const int line = __LINE__ + 1;
    Assert(value == 4 && "three");
    Assert(value == 3);
    // The expression is written as it stands in the source, unescaped.
    const std::string expected =
        std::string("<font color=\"#0000BF\">07:31:02</font> <font color=\"#000000\">"
                    "Assertion failed in '") +
        __FILE__ + "' at line " + std::to_string(line) +
        " with '<font color=\"#BF0000\">value == 4 && \"three\"</font>'!</font><br />";
    EXPECT_EQ(capture.Body(), expected);
}

TEST(Log, EachCallReachesTheFileAtOnce)
{
    TestSupport::TempFolder folder;
    LogClass log;
    log.SetClock(FixedTime);
    log.Open(folder.File("Log.html"));
    log.Info("first");
    EXPECT_EQ(folder.Read("Log.html").substr(folder.Read("Log.html").size() - 20), "17:05:09 first<br />");
    log.Close();
    log.Close();
    const std::string closed = folder.Read("Log.html");
    EXPECT_EQ(closed.substr(closed.size() - 21), "</font></body></html>");
    log.Info("after close");
    EXPECT_EQ(folder.Read("Log.html"), closed);
}

TEST(Log, ReopeningTruncates)
{
    TestSupport::TempFolder folder;
    folder.Write("Log.html", std::string(5000, 'x'));
    LogClass log;
    log.SetClock(FixedTime);
    log.Open(folder.File("Log.html"));
    log.Close();
    EXPECT_EQ(folder.Read("Log.html").find('x'), std::string::npos);
}

TEST(Log, FailedOpenShowsOneMessageAndDropsWrites)
{
    TestSupport::TempFolder folder;
    std::vector<std::pair<std::string, std::string>> shown;
    LogClass log;
    log.SetMessageBox([&](const std::string& caption, const std::string& text)
                      { shown.emplace_back(caption, text); });

    EXPECT_FALSE(log.Open(folder.File("missing/Log.html")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Initializing");
    EXPECT_EQ(shown[0].second, "Unable to create log file!");
    EXPECT_FALSE(log.IsOpen());
    log.Info("dropped");
    log.Error("dropped");
    log.Assertion("file", 1, "false");
    log.Close();
    EXPECT_EQ(shown.size(), 1u);
}

// Refusals that the superuser meets too (CI runs the tests as root, who writes into read-only
// folders): the log's folder is a regular file, or the log's name is taken by a folder.
TEST(Log, UnwritableLogPathRunsWithoutALog)
{
    TestSupport::TempFolder folder;
    folder.Write("file", "not a folder");
    ASSERT_TRUE(std::filesystem::create_directory(folder.File("Log.html")));
    for (const char* path : {"file/Log.html", "Log.html"})
    {
        SCOPED_TRACE(path);
        int shown = 0;
        LogClass log;
        log.SetMessageBox([&](const std::string&, const std::string&) { ++shown; });
        EXPECT_FALSE(log.Open(folder.File(path)));
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(log.IsOpen());
        log.Info("dropped");
        log.Close();
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(folder.Read("file"), "not a folder");
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("Log.html")));
}

#ifndef _WIN32
// A pipe of the log's name, read at its other end (a program following the log) or by nothing, is
// refused at once with the one box, nothing written into it: opening it to write would otherwise
// wait for a reader for ever. The alarm only ends a test that would wait so.
TEST(Log, PipeOfTheLogsNameIsRefusedWithoutWaiting)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.File("Log.html");
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Alarm
    {
        Alarm() { alarm(60); }
        ~Alarm() { alarm(0); }
    } watchdog;
    for (const bool followed : {true, false})
    {
        SCOPED_TRACE(followed ? "read at the other end" : "read by nothing");
        int shown = 0;
        LogClass log;
        log.SetMessageBox([&](const std::string&, const std::string& text)
                          { shown += text == "Unable to create log file!"; });
        const bool opened = log.Open(path);
        log.Info("written");
        log.Close();
        if (followed)
        {
            char byte = 0;
            EXPECT_EQ(::read(reader, &byte, 1), 0) << "something was written";
            close(reader);
        }
        ASSERT_FALSE(opened);
        EXPECT_EQ(shown, 1);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}
#endif

} // namespace
