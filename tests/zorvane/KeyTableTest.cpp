/*
 * Feeds window messages to a headless core by hand and checks what the input object then reads
 * from the key table and what the handlers are told. No loop runs here: Deliver stands for the
 * arrival of a message and RunUpdate for the update that follows, so each test sets their order
 * exactly. Handlers are plain functions, so the state they use lives at namespace scope or in
 * static variables and is set anew for each test or case. Mouse messages in the last test first
 * pass through PlaceMouse, which turns a window position into a logical one.
 */
#include "Core.h"
#include "Input.h"
#include "common/FrameScaling.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using Zorvane::Core;
using Zorvane::Message;

namespace
{

std::vector<bool> EscapeSeenByUpdates;
// The fixture creates this object in SetUp and releases it in TearDown; between them the tests and
// RecordEscape share it.
Zorvane::Input* Keys = nullptr;

// Reads Escape, code 27, from inside the update, because a short tap shows there and may already
// be over when RunUpdate returns.
void RecordEscape(uint32_t, uint32_t, uint32_t)
{
    EscapeSeenByUpdates.push_back(Keys->KeyDown(27));
}

// A headless core with the input object over its key table.
class KeyTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        Shared = Core::Create(LogName, true, error);
        ASSERT_NE(Shared, nullptr) << error;
        Keys = new Zorvane::Input(Shared);
        Shared->Handlers[ZV_EVENT_UPDATE] = RecordEscape;
        EscapeSeenByUpdates.clear();
    }
    // The input object goes before the core it was built on, and the log file goes last, since
    // Windows does not delete a file that is still open.
    void TearDown() override
    {
        Keys->Release();
        Shared.reset();
        std::remove(LogName);
    }

    static constexpr const char* LogName = "key-table-test-log.txt";
    std::shared_ptr<Core> Shared;
};

} // namespace

TEST_F(KeyTableTest, KeysReadDownWhileHeld)
{
    Shared->Deliver({ZV_WM_KEYDOWN, 'Q', 1});
    Shared->Deliver({ZV_WM_KEYDOWN, 'E', 1});
    Shared->RunUpdate();
    // A key stays down across an update; only its own key-up or a lost focus clears it.
    EXPECT_TRUE(Keys->KeyDown('Q'));
    EXPECT_TRUE(Keys->KeyDown('E'));
    EXPECT_FALSE(Keys->KeyDown('F'));
    Shared->Deliver({ZV_WM_KEYUP, 'Q', 0xC0000001u});
    Shared->RunUpdate();
    EXPECT_FALSE(Keys->KeyDown('Q'));
    EXPECT_TRUE(Keys->KeyDown('E'));
    // Losing the focus releases everything: the key-up will arrive elsewhere.
    Shared->Deliver({ZV_WM_KILLFOCUS, 0, 0});
    // No update is needed in between: the loss of focus takes effect as soon as it is delivered.
    EXPECT_FALSE(Keys->KeyDown('E'));
    // Codes just below and just above the range 0 to 255, and one far beyond it, read as not
    // pressed.
    for (int code : {-1, 256, 100000})
        EXPECT_FALSE(Keys->KeyDown(code));
}

TEST_F(KeyTableTest, MouseButtonsAreKeysOneTwoAndFour)
{
    Shared->Deliver({ZV_WM_LBUTTONDOWN, 1, 0});
    Shared->Deliver({ZV_WM_RBUTTONDOWN, 2, 0});
    EXPECT_TRUE(Keys->KeyDown(1));
    EXPECT_TRUE(Keys->KeyDown(2));
    EXPECT_FALSE(Keys->KeyDown(4));
    Shared->Deliver({ZV_WM_LBUTTONUP, 0, 0});
    // No update ran since the press, yet the button reads as up at once. Outside an update KeyDown
    // shows the present state, unlike the Escape tap below, which is read inside one.
    EXPECT_FALSE(Keys->KeyDown(1));
}

TEST_F(KeyTableTest, ATapBetweenTwoUpdatesIsSeenByTheNextOneOnly)
{
    Shared->RunUpdate();
    Shared->Deliver({ZV_WM_KEYDOWN, 27, 1});
    Shared->Deliver({ZV_WM_KEYUP, 27, 0xC0000001u});
    Shared->RunUpdate();
    Shared->RunUpdate();
    // The first update comes before the tap, the second sees it although the key is already up
    // again, and the third no longer does.
    EXPECT_EQ(EscapeSeenByUpdates, (std::vector<bool>{false, true, false}));
}

TEST_F(KeyTableTest, CloseEndsTheLoopAfterTheHandlerSeesIt)
{
    std::vector<uint32_t> seen;
    // A lambda that captures nothing converts to a plain function pointer. It can still use a
    // static variable, which here leads to the local list.
    static std::vector<uint32_t>* record;
    record = &seen;
    Shared->Handlers[ZV_EVENT_MESSAGE] = [](uint32_t message, uint32_t, uint32_t)
    { record->push_back(message); };
    Shared->Deliver({ZV_WM_MOUSEMOVE, 0, 0});
    EXPECT_FALSE(Shared->QuitFlag);
    Shared->Deliver({ZV_WM_CLOSE, 0, 0});
    EXPECT_TRUE(Shared->QuitFlag);
    // The handler receives the close message too, so a game can react to it before the loop ends.
    EXPECT_EQ(seen, (std::vector<uint32_t>{ZV_WM_MOUSEMOVE, ZV_WM_CLOSE}));
}

// The 400 x 300 room in a 1600 x 900 window: three times larger, from column 200 to 1400, with bars
// left and right. Mouse messages in window positions, placed and delivered as the loop does; the
// engine must hold no button down after its release, wherever that came.
TEST_F(KeyTableTest, AButtonLetGoOverTheBarsIsReleasedAtThePicturesNearestEdge)
{
    Shared->LogicalWidth = 400;
    Shared->LogicalHeight = 300;
    // The scale is the smaller of 1600 / 400 = 4 and 900 / 300 = 3. At 3 the picture is 1200 wide,
    // which leaves 400 columns, 200 for each bar.
    const Common::FrameScaling fit(400, 300, 1600, 900, 1600, 900);
    static std::vector<std::string> seen;
    Shared->Handlers[ZV_EVENT_MESSAGE] = [](uint32_t message, uint32_t, uint32_t second)
    {
        // The position arrives packed in one number, x in the low 16 bits and y in the high ones.
        seen.push_back(std::to_string(message) + " at " + std::to_string(second & 0xFFFF) + "," +
                       std::to_string(second >> 16));
    };
    struct Step
    {
        uint32_t Number;
        int X, Y;
    };
    struct Case
    {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<std::string> Expected;
    };
    const std::string move = std::to_string(ZV_WM_MOUSEMOVE) + " at ";
    const std::string leftDown = std::to_string(ZV_WM_LBUTTONDOWN) + " at ";
    const std::string leftUp = std::to_string(ZV_WM_LBUTTONUP) + " at ";
    const std::string rightDown = std::to_string(ZV_WM_RBUTTONDOWN) + " at ";
    const std::string rightUp = std::to_string(ZV_WM_RBUTTONUP) + " at ";
    const std::string middleDown = std::to_string(ZV_WM_MBUTTONDOWN) + " at ";
    const std::string middleUp = std::to_string(ZV_WM_MBUTTONUP) + " at ";
    // Window column 800 gives (800 - 200) / 3 = 200 and row 450 gives 150. Column 1590 would give
    // 463 and is held at 399, the last column, while column 50 is held at 0.
    const Case cases[] = {
        {"left pressed on the room, let go over the left bar",
         {{ZV_WM_LBUTTONDOWN, 800, 450}, {ZV_WM_MOUSEMOVE, 50, 451}, {ZV_WM_LBUTTONUP, 50, 451}},
         {leftDown + "200,150", move + "0,150", leftUp + "0,150"}},
        {"right pressed on the room, let go over the right bar",
         {{ZV_WM_RBUTTONDOWN, 1398, 5}, {ZV_WM_RBUTTONUP, 1590, 5}},
         {rightDown + "399,1", rightUp + "399,1"}},
        {"middle pressed on the room, let go beyond the window's corner",
         {{ZV_WM_MBUTTONDOWN, 201, 898}, {ZV_WM_MBUTTONUP, -30, 1000}},
         {middleDown + "0,299", middleUp + "0,299"}},
        {"a click on a bar goes nowhere, down or up",
         {{ZV_WM_LBUTTONDOWN, 100, 450}, {ZV_WM_LBUTTONUP, 100, 450}, {ZV_WM_RBUTTONUP, 1500, 450}},
         {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        seen.clear();
        for (const Step& step : test.Steps)
        {
            Message message{step.Number, 0, Zorvane::PackPoint(step.X, step.Y)};
            // PlaceMouse rewrites the message's position and returns false for one that is not to
            // be delivered, such as a click that begins on a bar.
            if (Shared->PlaceMouse(fit, message))
                Shared->Deliver(message);
        }
        EXPECT_EQ(seen, test.Expected);
        for (int button : {1, 2, 4})
            EXPECT_FALSE(Keys->KeyDown(button)) << "button " << button;
        // A press is kept for the next update even after its release, so this update uses it up
        // before the next case begins.
        Shared->RunUpdate();
    }
}
