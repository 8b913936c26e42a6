#pragma once

#include "Program.h"
#include "Resources.h"
#include "System.h"

#include <gtest/gtest.h>

#include <string>

// Binds a headless engine for the game's module state and starts at room 1 (or a fresh empty
// world); the final message box is replaced by a recorder.
class GameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BindEngine(ZV_INIT_HEADLESS));
        LevelNumber = 0;
        Lengthening = Shortening = false;
        Messages.clear();
        SetMessageHook(RecordMessage);
        NextLevel();
    }
    void TearDown() override
    {
        SetMessageHook(nullptr);
        ResetWorld();
        Level.reset();
        Player.reset();
        ReleaseEngine();
        EXPECT_EQ(zvLiveObjects(), 0);
    }

    static void RecordMessage(const char* text, const char* caption)
    {
        Messages += std::string(caption) + "|" + text + ";";
    }

    // Goes to the given room (1 to 3) from the start.
    static void GoToRoom(int room)
    {
        LevelNumber = room - 1;
        NextLevel();
    }

    static void Key(uint32_t message, char key) { OnMessage(message, uint32_t(key), 1); }
    static void Tap(char key)
    {
        Key(ZV_WM_KEYDOWN, key);
        Key(ZV_WM_KEYUP, key);
    }
    // A mouse move to the pixel of a world point, then a click of the given button.
    static void ClickAt(b2Vec2 world, uint32_t buttonUp = ZV_WM_LBUTTONUP)
    {
        const int x = int(200 + world.x * 10 + 0.5f), y = int(150 - world.y * 10 + 0.5f);
        OnMessage(ZV_WM_MOUSEMOVE, 0, (uint32_t(y) << 16) | uint32_t(x));
        OnMessage(buttonUp, 0, (uint32_t(y) << 16) | uint32_t(x));
    }
    static void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            OnUpdate(0, 0, 0);
    }

    static inline std::string Messages;
};
