#include "Core.h"
#include "Input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using Zorvane::Core;
using Zorvane::Message;

namespace
{

std::vector<bool> EscapeSeenByUpdates;
Zorvane::Input* Keys = nullptr;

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
    EXPECT_TRUE(Keys->KeyDown('Q'));
    EXPECT_TRUE(Keys->KeyDown('E'));
    EXPECT_FALSE(Keys->KeyDown('F'));
    Shared->Deliver({ZV_WM_KEYUP, 'Q', 0xC0000001u});
    Shared->RunUpdate();
    EXPECT_FALSE(Keys->KeyDown('Q'));
    EXPECT_TRUE(Keys->KeyDown('E'));
    // Losing the focus releases everything: the key-up will arrive elsewhere.
    Shared->Deliver({ZV_WM_KILLFOCUS, 0, 0});
    EXPECT_FALSE(Keys->KeyDown('E'));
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
    EXPECT_FALSE(Keys->KeyDown(1));
}

TEST_F(KeyTableTest, ATapBetweenTwoUpdatesIsSeenByTheNextOneOnly)
{
    Shared->RunUpdate();
    Shared->Deliver({ZV_WM_KEYDOWN, 27, 1});
    Shared->Deliver({ZV_WM_KEYUP, 27, 0xC0000001u});
    Shared->RunUpdate();
    Shared->RunUpdate();
    EXPECT_EQ(EscapeSeenByUpdates, (std::vector<bool>{false, true, false}));
}

TEST_F(KeyTableTest, CloseEndsTheLoopAfterTheHandlerSeesIt)
{
    std::vector<uint32_t> seen;
    static std::vector<uint32_t>* record;
    record = &seen;
    Shared->Handlers[ZV_EVENT_MESSAGE] = [](uint32_t message, uint32_t, uint32_t)
    { record->push_back(message); };
    Shared->Deliver({ZV_WM_MOUSEMOVE, 0, 0});
    EXPECT_FALSE(Shared->QuitFlag);
    Shared->Deliver({ZV_WM_CLOSE, 0, 0});
    EXPECT_TRUE(Shared->QuitFlag);
    EXPECT_EQ(seen, (std::vector<uint32_t>{ZV_WM_MOUSEMOVE, ZV_WM_CLOSE}));
}
