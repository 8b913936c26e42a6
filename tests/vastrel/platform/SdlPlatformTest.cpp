#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::PlatformEvent;
using Kind = Engine::PlatformEvent::Kind;

// SDL's queue on its windowless dummy video driver: events pushed as the system would deliver
// them come out of the platform one by one, in order, in the window's terms.

namespace
{

class SdlPlatformQueue : public testing::Test
{
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_TRUE(Platform.InitVideo());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Everything the platform hands out until its queue is empty; events that mean nothing to
    // the window (Kind::None) are skipped.
    std::vector<PlatformEvent> Drain()
    {
        std::vector<PlatformEvent> events;
        PlatformEvent event;
        while (Platform.PollEvent(event))
            if (event.Type != Kind::None)
                events.push_back(event);
        return events;
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    Engine::SdlPlatform Platform;
};

TEST_F(SdlPlatformQueue, OneSystemEventCanGiveTwoWindowEventsInOrder)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_v;
    key.key.keysym.scancode = SDL_SCANCODE_V;
    key.key.keysym.mod = KMOD_LCTRL;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "й", sizeof text.text.text);
    Push(text);
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    Push(moved);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    Push(wheel);

    const std::vector<PlatformEvent> events = Drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Type, Kind::KeyDown);
    EXPECT_EQ(events[0].Key, 'V');
    EXPECT_EQ(events[1].Type, Kind::Text);
    EXPECT_EQ(events[1].Text, "\x16");
    EXPECT_EQ(events[2].Type, Kind::Text);
    EXPECT_EQ(events[2].Text, "й");
    EXPECT_EQ(events[3].Type, Kind::MouseWheel);
    EXPECT_LT(events[3].Wheel, 0);
}

TEST_F(SdlPlatformQueue, PostedQuitWakesAWaitAsACloseRequest)
{
    Platform.PostQuit();
    PlatformEvent event;
    ASSERT_TRUE(Platform.WaitEvent(event));
    EXPECT_EQ(event.Type, Kind::Close);
    EXPECT_FALSE(Platform.PollEvent(event));
}

TEST_F(SdlPlatformQueue, TicksAdvanceAsMilliseconds)
{
    const std::uint32_t before = Platform.GetTicks();
    SDL_Delay(5);
    const std::uint32_t after = Platform.GetTicks();
    EXPECT_GE(after - before, 5u);
    EXPECT_LT(after - before, 1000u);
}

} // namespace
