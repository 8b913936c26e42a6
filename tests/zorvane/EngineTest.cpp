// The engine through its public interface alone, without a display.
#include "Zorvane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// A file that cannot be opened gives an empty string, not an error, so a test that must find
// something in the log also fails when the log is missing.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A log path in a fresh temporary folder, removed afterwards.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array of its own
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zorvane-test-XXXXXX";
        // A fatal failure here makes gtest skip the test body, though TearDown still runs.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Folder = pattern;
        LogPath = Folder + "/log.txt";
    }
    void TearDown() override
    {
        // rmdir removes an empty folder only, so the log goes first, and a test that puts other
        // files into Folder has to delete them itself.
        std::remove(LogPath.c_str());
        rmdir(Folder.c_str());
    }

    // The caller owns the one reference and releases it. The check is EXPECT and not ASSERT
    // because gtest's ASSERT macros return without a value and do not compile in a function that
    // returns one.
    ZvEngine* Headless()
    {
        ZvEngine* engine = nullptr;
        EXPECT_TRUE(zvInit(&engine, LogPath.c_str(), ZV_INIT_HEADLESS));
        return engine;
    }

    std::string Folder;
    std::string LogPath;
};

// Holds one reference to each of the engine's ten objects, taken through the getters. There is no
// destructor to give them back: the test releases them itself, because what Release returns is the
// thing under test.
struct AllObjects
{
    std::vector<ZvObject*> Items;
    explicit AllObjects(ZvEngine* engine)
    {
        Items = {engine->GetLog(),   engine->GetWindow(),  engine->GetRender(), engine->GetInput(),
                 engine->GetTimer(), engine->GetTexture(), engine->GetFont(),   engine->GetMatrix(),
                 engine->GetColor(), engine->GetVector()};
    }
};

} // namespace

// Releases the engine and its ten objects in both orders and follows two numbers: the count that
// each Release returns and the total of live objects.
TEST_F(EngineTest, EveryObjectIsReleasedExactlyOnceWhateverTheOrder)
{
    for (bool engineFirst : {false, true})
    {
        SCOPED_TRACE(engineFirst ? "engine released first" : "objects released first");
        // The total is compared with its value before the start, so objects left alive by an
        // earlier test do not disturb the sums.
        const int before = zvLiveObjects();
        ZvEngine* engine = Headless();
        ASSERT_NE(engine, nullptr);
        // The engine itself and its ten objects make 11.
        EXPECT_EQ(zvLiveObjects(), before + 11);
        AllObjects objects(engine);
        for (ZvObject* object : objects.Items)
            ASSERT_NE(object, nullptr);
        if (engineFirst)
        {
            // The engine goes at once although its objects are still held. It drops its own
            // reference to each, so the ten live on with the getter's reference alone, and the
            // Release of that one returns 0.
            EXPECT_EQ(engine->Release(), 0);
            EXPECT_EQ(zvLiveObjects(), before + 10);
            for (ZvObject* object : objects.Items)
                EXPECT_EQ(object->Release(), 0);
        }
        else
        {
            for (ZvObject* object : objects.Items)
                EXPECT_EQ(object->Release(), 1); // the engine's own reference is left
            // Giving back the getters' references destroys nothing: the engine still holds all
            // ten, and its own release then takes the total from 11 down to the starting value.
            EXPECT_EQ(zvLiveObjects(), before + 11);
            EXPECT_EQ(engine->Release(), 0);
        }
        EXPECT_EQ(zvLiveObjects(), before);
    }
}

TEST_F(EngineTest, EachGetterCallAddsOneReference)
{
    ZvEngine* engine = Headless();
    ZvInput* first = engine->GetInput();
    ZvInput* second = engine->GetInput();
    // Both calls give the same object, so the count below is shared by the two pointers.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->AddRef(), 4); // engine, two getters, this call
    EXPECT_EQ(first->Release(), 3);
    EXPECT_EQ(first->Release(), 2);
    // Three releases match the two getters and the AddRef: 4 goes to 3, 2 and 1. The last
    // reference is the engine's and goes with it.
    EXPECT_EQ(second->Release(), 1);
    EXPECT_EQ(engine->Release(), 0);
}

TEST_F(EngineTest, VectorOperations)
{
    ZvEngine* engine = Headless();
    ZvVector* v = engine->GetVector();
    // The inputs mix signs and a fraction, so that a swapped operand or a lost sign changes some
    // component.
    const ZvVec3 a = v->Make(1, 2, 3), b = v->Make(-4, 0.5f, 2);
    // The results are computed while the table is built; the loop only compares them, one
    // component at a time, with the name telling which row failed.
    const struct
    {
        const char* Name;
        ZvVec3 Result, Expected;
    } cases[] = {
        {"Make", a, {1, 2, 3}},
        {"Add", v->Add(a, b), {-3, 2.5f, 5}},
        {"Sub is a - b", v->Sub(a, b), {5, 1.5f, 1}},
        {"Sub reversed", v->Sub(b, a), {-5, -1.5f, -1}},
        {"Scale", v->Scale(a, -0.5f), {-0.5f, -1, -1.5f}},
        {"Scale by zero", v->Scale(a, 0), {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(c.Result.x, c.Expected.x) << c.Name;
        EXPECT_FLOAT_EQ(c.Result.y, c.Expected.y) << c.Name;
        EXPECT_FLOAT_EQ(c.Result.z, c.Expected.z) << c.Name;
    }
    EXPECT_FLOAT_EQ(v->Length(v->Make(3, 4, 0)), 5);
    EXPECT_FLOAT_EQ(v->Length(v->Make(0, 0, 0)), 0);
    // The squares of 1, 2 and 3 add up to 14.
    EXPECT_FLOAT_EQ(v->Length(a), std::sqrt(14.0f));
    // The three products are 1 * -4, 2 * 0.5 and 3 * 2, which add up to 3.
    EXPECT_FLOAT_EQ(v->Dot(a, b), -4 + 1 + 6);
    EXPECT_FLOAT_EQ(v->Dot(v->Make(1, 0, 0), v->Make(0, 1, 0)), 0);
    v->Release();
    engine->Release();
}

TEST_F(EngineTest, LogRecordsStartModeAndShutdown)
{
    ZvEngine* engine = Headless();
    ZvWindow* window = engine->GetWindow();
    EXPECT_TRUE(window->SetMode(0, 400, 300, 32, 75));
    EXPECT_EQ(window->Width(), 400);
    EXPECT_EQ(window->Height(), 300);
    // A width of zero is refused with false, and the refusal goes to the log as an error, which is
    // looked for below.
    EXPECT_FALSE(window->SetMode(0, 0, 300, 32, 75));
    ZvLog* log = engine->GetLog();
    log->Write("hello from the game");
    log->Release();
    window->Release();
    // The shutdown line belongs to the engine's release, so it must not be in the file while the
    // test still holds the engine.
    EXPECT_EQ(ReadFile(LogPath).find("engine shutdown"), std::string::npos);
    engine->Release();

    const std::string text = ReadFile(LogPath);
    const size_t start = text.find("engine start");
    const size_t mode = text.find("window mode 400 x 300, windowed");
    const size_t refused = text.find("ERROR: window mode refused: 0 x 300");
    const size_t game = text.find("hello from the game");
    const size_t shutdown = text.find("engine shutdown");
    // These have to be fatal: npos is the largest size_t, so a missing "window mode" line would
    // otherwise pass the order check below as if it came last.
    ASSERT_NE(start, std::string::npos) << text;
    ASSERT_NE(mode, std::string::npos) << text;
    ASSERT_NE(refused, std::string::npos) << text;
    ASSERT_NE(game, std::string::npos) << text;
    ASSERT_NE(shutdown, std::string::npos) << text;
    EXPECT_LT(start, mode);
    EXPECT_LT(game, shutdown);
}

// A setting's text, once read, stays as it was read while the program changes the setting: a later
// change never pulls it from under the caller.
TEST_F(EngineTest, ASettingReadStaysAsItWasAfterItChanges)
{
    // The pointer from the first read is kept across three changes: a short value for the same
    // name, a new name, and a value too long for a string's internal buffer. Each could move or
    // overwrite the text if the caller were given the live storage.
    ZvEngine* engine = Headless();
    zvSetSetting("language", "en");
    const char* before = zvGetSetting("language");
    zvSetSetting("language", "ru");
    zvSetSetting("zorvane.test", "a value long enough to take memory of its own, away from the string");
    zvSetSetting("language", "a language name long enough to take memory of its own as well");
    EXPECT_STREQ(before, "en");
    EXPECT_STREQ(zvGetSetting("language"), "a language name long enough to take memory of its own as well");
    // An unknown name reads as an empty string and not as null; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(zvGetSetting("zorvane.unknown"), "");
    engine->Release();
    // TearDown's rmdir would fail on a folder that still holds a settings file.
    std::remove((Folder + "/settings.ini").c_str());
}

TEST_F(EngineTest, FailureLeavesTheEngineEmptyAndSaysWhy)
{
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because getenv's pointer need not survive the setenv that follows.
    const std::string saved = old != nullptr ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    // A pointer that is not null to begin with shows that a failed zvInit sets it to null itself.
    // It is only compared, never followed.
    ZvEngine* engine = reinterpret_cast<ZvEngine*>(0x1);
    testing::internal::CaptureStderr();
    // Without the headless flag the engine needs a display, which the unknown driver name denies
    // it.
    const bool ok = zvInit(&engine, LogPath.c_str(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    // The variable is put back before any check, and one that was unset is removed again, so that
    // later tests find the environment as it was.
    if (old != nullptr)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");

    EXPECT_FALSE(ok);
    EXPECT_EQ(engine, nullptr);
    EXPECT_NE(err.find("cannot start the engine: no display"), std::string::npos) << err;
    EXPECT_NE(ReadFile(LogPath).find("ERROR: no display"), std::string::npos);
}

// The log is the player's help, never a condition of play: where it cannot be written the
// engine starts all the same and says so once on standard error. Refusals that root meets too.
TEST_F(EngineTest, UnwritableLogIsSaidOnceAndTheEngineRunsOn)
{
    // Three names that no permission can make writable: one below a regular file, one that is
    // itself a folder, and one in a folder that does not exist.
    std::ofstream(Folder + "/file") << "a regular file";
    ASSERT_EQ(mkdir((Folder + "/folder.txt").c_str(), 0755), 0);
#ifdef _WIN32
    const std::string root = "Z:" + Folder; // Wine's drive for the whole file system: an absolute name
#else
    const std::string& root = Folder;
#endif
    std::vector<std::string> names = {root + "/file/log.txt", root + "/folder.txt",
                                      root + "/missing/log.txt"};
#ifndef _WIN32
    // Pipes of the log's name, one fed and read by another program, one nobody opens: never waited
    // on (reading or writing one waits for its other end), never written. The alarm only ends a
    // test that would wait so.
    ASSERT_EQ(mkfifo((Folder + "/fed.txt").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((Folder + "/idle.txt").c_str(), 0644), 0);
    // Opened for both reading and writing, the pipe has both ends at once, so the open does not
    // wait for a partner and the bytes written next stay in it until they are read.
    const int fed = open((Folder + "/fed.txt").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fed, 0);
    const std::string feed =
        "Lines another program sends, more than the engine looks at to know its own log.\n";
    ASSERT_EQ(write(fed, feed.data(), feed.size()), static_cast<ssize_t>(feed.size()));
    names.push_back(root + "/fed.txt");
    names.push_back(root + "/idle.txt");
    // The destructor cancels the alarm on every way out of the test, including the early return of
    // a failed ASSERT; a pending alarm would end the whole test program later on.
    struct Alarm
    {
        Alarm() { alarm(60); }
        ~Alarm() { alarm(0); }
    } watchdog;
#endif
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        ZvEngine* engine = nullptr;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(zvInit(&engine, name.c_str(), ZV_INIT_HEADLESS));
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_NE(engine, nullptr);
        // The log object exists even when there is no file behind it, so a game can write to it
        // without asking first.
        ZvLog* log = engine->GetLog(); // the getter's reference is the test's to release
        log->Write("dropped");
        log->Release();
        engine->Release();
        // rfind with position 0 tries the start of the text alone, so a result of 0 means that the
        // note begins with these words.
        EXPECT_EQ(said.rfind("zorvane: cannot write the log file " + name + " (", 0), 0u) << said;
        EXPECT_NE(said.find("); the game runs without a log\n"), std::string::npos) << said;
        // One line break means one note, with nothing before or after it.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        if (name.find("fed.txt") != std::string::npos || name.find("idle.txt") != std::string::npos)
        {
            EXPECT_NE(said.find(" (it is not a regular file); "), std::string::npos) << said;
        }
    }
#ifndef _WIN32
    // The fed pipe holds what its program sent, and nothing more.
    std::string left(feed.size() + 1, '\0');
    // The buffer is one byte longer than what was sent, so anything the engine had added would
    // make the count too large, and anything it had taken would make it too small.
    EXPECT_EQ(read(fed, &left[0], left.size()), static_cast<ssize_t>(feed.size()));
    EXPECT_EQ(left.substr(0, feed.size()), feed);
    close(fed);
    std::remove((Folder + "/fed.txt").c_str());
    std::remove((Folder + "/idle.txt").c_str());
#endif
    std::remove((Folder + "/file").c_str());
    rmdir((Folder + "/folder.txt").c_str());
    // With nowhere to put the engine, zvInit reports failure and does not write through the null
    // pointer.
    EXPECT_FALSE(zvInit(nullptr, LogPath.c_str(), ZV_INIT_HEADLESS));
}

#ifdef _WIN32
// A Windows user's folders bear the user's name, Russian as often as not. Where the working folder
// refuses the log (here its folder is a regular file, a refusal that root meets too), the log goes
// to %APPDATA%, whatever its letters, and the note names the place in UTF-8.
TEST_F(EngineTest, ALogSentToTheUsersFolderFollowsARussianName)
{
    namespace fs = std::filesystem;
    // The folder is only named here and not created; a log found in it later shows that the engine
    // made the folder itself.
    const fs::path appData =
        fs::u8path("Z:" + Folder) / fs::u8path("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"); // "Иван"
    // The wide form is needed because the narrow one goes through the code page, which may have no
    // Cyrillic letters.
    ASSERT_EQ(_wputenv_s(L"APPDATA", appData.wstring().c_str()), 0);
    const fs::path before = fs::current_path();
    fs::current_path(fs::u8path(Folder));
    // With "logs" a regular file, "logs/log.txt" cannot be created in the working folder.
    std::ofstream("logs") << "a regular file";

    ZvEngine* engine = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(zvInit(&engine, "logs/log.txt", ZV_INIT_HEADLESS));
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(engine, nullptr);
    engine->Release();

    std::error_code error;
    fs::path log;
    // The search does not depend on which subfolders the engine chooses. If appData does not
    // exist, the error code form gives an empty range instead of throwing, and the check below
    // reports it.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(appData, error))
        if (entry.path().filename() == "log.txt")
            log = entry.path();
    EXPECT_FALSE(log.empty()) << "no log under " << appData.u8string() << "; " << said;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_NE(text.str().find("engine shutdown"), std::string::npos) << text.str();
    EXPECT_NE(said.find("cannot be written: the log is kept in \"" + log.u8string() + "\"."),
              std::string::npos)
        << said;
    // "logs" is a relative name, so it has to go before the working folder changes back.
    fs::remove("logs", error);
    fs::remove_all(appData, error);
    fs::current_path(before);
    _wputenv_s(L"APPDATA", L"");
}
#endif

// A file of the log's name in the working folder may be the player's own: only a log that this
// engine wrote, or an empty file, is replaced; anything else stays byte for byte.
TEST_F(EngineTest, OnlyALogOfTheEngineIsReplaced)
{
    struct Case
    {
        const char* What;
        std::string Before;
        bool Replaced;
    };
    // The refused cases come close to a log of the engine in different ways: one has the same time
    // stamp but another text, and one is just the opening bracket, shorter than any stamp.
    const Case cases[] = {
        {"the last run's log", "[    0.000] engine start\n[    0.015] engine shutdown\n", true},
        {"a headless run's log", "[    0.000] engine start (headless)\n", true},
        {"an empty file", "", true},
        {"the player's notes", "Shopping: milk, bread\n", false},
        {"a log of another program", "[    0.000] server start\n", false},
        {"a short file", "[", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.What);
        // Binary mode keeps the line ends as written, so that the file holds exactly these bytes
        // on Windows too.
        std::ofstream(LogPath, std::ios::binary) << test.Before;
        ZvEngine* engine = nullptr;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(zvInit(&engine, LogPath.c_str(), ZV_INIT_HEADLESS));
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_NE(engine, nullptr);
        // The release comes before the file is read, because the shutdown line is written by it.
        engine->Release();
        const std::string after = ReadFile(LogPath);
        if (test.Replaced)
        {
            EXPECT_EQ(said, "");
            // This run's lines alone: "[", the seconds in nine places, "] " and the text.
            ASSERT_GT(after.size(), 10u);
            // The bracket and nine places of time fill positions 0 to 9, so the text starts at 10,
            // and the expected piece is 26 characters long with its line break.
            EXPECT_EQ(after.substr(10, 26), "] engine start (headless)\n") << after;
            // The first "engine start" is at position 12; searching from 13 finds a second one
            // only, which would be left over from the old log.
            EXPECT_EQ(after.find("engine start", 13), std::string::npos) << after;
            // The first and the last match are the same when there is one line, but also when
            // there is none, which the next check rules out.
            EXPECT_EQ(after.find("] engine shutdown\n"), after.rfind("] engine shutdown\n")) << after;
            EXPECT_NE(after.find("] engine shutdown\n"), std::string::npos) << after;
        }
        else
        {
            EXPECT_EQ(after, test.Before);
            EXPECT_EQ(
                said,
                "zorvane: cannot write the log file " + LogPath +
                    " (it holds something else, which is left as it is); the game runs without a log\n");
        }
    }
}

namespace
{
// The handlers are plain functions without a context argument, so what they record and the engine
// they stop are kept at namespace scope.
std::vector<std::string> Calls;
ZvEngine* Running = nullptr;
void OnInit(uint32_t, uint32_t, uint32_t)
{
    Calls.push_back("init");
}
void OnRender(uint32_t, uint32_t, uint32_t)
{
    Calls.push_back("render");
}
void OnIdle(uint32_t, uint32_t, uint32_t)
{
    Calls.push_back("idle");
}
void OnQuit(uint32_t, uint32_t, uint32_t)
{
    Calls.push_back("quit");
}
// The call is recorded before it is counted, so the third update is the one that asks to quit.
void OnUpdate(uint32_t, uint32_t, uint32_t)
{
    Calls.push_back("update");
    if (std::count(Calls.begin(), Calls.end(), "update") == 3)
        Running->Quit();
}
} // namespace

TEST_F(EngineTest, RunCallsInitFirstAndReturnsAfterQuit)
{
    // Set before Run, because OnUpdate reaches the engine through this pointer.
    Running = Headless();
    Calls.clear();
    Running->SetHandler(ZV_EVENT_INIT, OnInit);
    Running->SetHandler(ZV_EVENT_UPDATE, OnUpdate);
    Running->SetHandler(ZV_EVENT_RENDER, OnRender);
    Running->SetHandler(ZV_EVENT_IDLE, OnIdle);
    Running->SetHandler(ZV_EVENT_QUIT, OnQuit);
    Running->SetHandler(99, OnQuit); // refused, logged
    EXPECT_FALSE(Running->QuitRequested());
    Running->Run(1000);
    EXPECT_TRUE(Running->QuitRequested());
    // One init, three updates and one quit are the least that can happen; renders come on top only
    // if the updates fall into different frames. The check is fatal because Calls is indexed
    // below.
    ASSERT_GE(Calls.size(), 5u);
    EXPECT_EQ(Calls.front(), "init");
    EXPECT_EQ(Calls[1], "update");
    EXPECT_EQ(Calls.back(), "quit");
    EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "init"), 1);
    EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "update"), 3);
    // Render and idle come in pairs: a quit during an update must leave out both and not just one
    // of them.
    EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "render"),
              std::count(Calls.begin(), Calls.end(), "idle"));
    ZvTimer* timer = Running->GetTimer();
    // The engine's own count agrees with the handler's, the update that asked to quit included.
    EXPECT_EQ(timer->UpdatesDone(), 3);
    timer->Release();
    Running->Release();
    EXPECT_NE(ReadFile(LogPath).find("SetHandler: no event 99"), std::string::npos);
}
