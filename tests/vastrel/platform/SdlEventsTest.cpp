#include "platform/SdlEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Engine::PlatformEvent;
using Kind = Engine::PlatformEvent::Kind;

namespace
{

std::vector<PlatformEvent> Translate(const SDL_Event& event)
{
    std::vector<PlatformEvent> events;
    Engine::TranslateSdlEvent(event, events);
    return events;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    return event;
}

TEST(SdlKeys, MapToVirtualKeyCodes)
{
    struct Case
    {
        SDL_Keycode Key;
        SDL_Scancode Scancode;
        int Code;
    };
    const Case cases[] = {
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
        {SDLK_END, SDL_SCANCODE_END, 0x23},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0x24},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
        {SDLK_UP, SDL_SCANCODE_UP, 0x26},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 0x2D},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, 0x67},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        // A Cyrillic layout: the key of 'Q' types 'й' and is still 'Q'.
        {0x0439, SDL_SCANCODE_Q, 'Q'},
        {0x0436, SDL_SCANCODE_SEMICOLON, 0},
        {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Engine::VirtualKeyFromSdl(test.Key, test.Scancode), test.Code) << "keycode " << test.Key;
}

TEST(SdlEvents, KeysGiveDownAndUpAndCtrlLettersTypeTheirControlCharacter)
{
    std::vector<PlatformEvent> events = Translate(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, Kind::KeyDown);
    EXPECT_EQ(events[0].Key, 13);

    events = Translate(KeyEvent(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, Kind::KeyUp);

    events = Translate(KeyEvent(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Key, 'C');
    EXPECT_EQ(events[1].Type, Kind::Text);
    EXPECT_EQ(events[1].Text, "\x03");

    EXPECT_EQ(Translate(KeyEvent(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_RALT)).size(), 1u);
    EXPECT_TRUE(Translate(KeyEvent(SDL_KEYDOWN, SDLK_APPLICATION, SDL_SCANCODE_APPLICATION)).empty());
}

TEST(SdlEvents, MouseButtonsWheelAndText)
{
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 12;
    press.button.y = 34;
    std::vector<PlatformEvent> events = Translate(press);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, Kind::MouseDown);
    EXPECT_EQ(events[0].Button, 2);
    EXPECT_EQ(events[0].X, 12);
    EXPECT_EQ(events[0].Y, 34);

    press.button.button = SDL_BUTTON_X1;
    EXPECT_TRUE(Translate(press).empty());

    struct WheelCase
    {
        int Y;
        Uint32 Direction;
        int Away; // 0: no event
    };
    for (const WheelCase& test :
         {WheelCase{1, SDL_MOUSEWHEEL_NORMAL, 1}, WheelCase{-2, SDL_MOUSEWHEEL_NORMAL, -2},
          WheelCase{1, SDL_MOUSEWHEEL_FLIPPED, -1}, WheelCase{0, SDL_MOUSEWHEEL_NORMAL, 0}})
    {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = test.Y;
        wheel.wheel.direction = test.Direction;
        events = Translate(wheel);
        if (test.Away == 0)
        {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Wheel, test.Away);
    }

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "жё");
    events = Translate(text);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, Kind::Text);
    EXPECT_EQ(events[0].Text, "жё");
}

TEST(SdlEvents, WindowEventsAndQuit)
{
    struct Case
    {
        Uint8 WindowEvent;
        Kind Expected;
    };
    for (const Case& test :
         {Case{SDL_WINDOWEVENT_CLOSE, Kind::Close}, Case{SDL_WINDOWEVENT_EXPOSED, Kind::Paint},
          Case{SDL_WINDOWEVENT_FOCUS_GAINED, Kind::FocusGained},
          Case{SDL_WINDOWEVENT_FOCUS_LOST, Kind::FocusLost}})
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = test.WindowEvent;
        std::vector<PlatformEvent> events = Translate(event);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Type, test.Expected);
    }
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_TRUE(Translate(moved).empty());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    std::vector<PlatformEvent> events = Translate(quit);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, Kind::Close);
}

} // namespace
