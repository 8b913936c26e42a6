#include "Messages.h"

#include "Zorvane.h"

#include <gtest/gtest.h>

using Zorvane::Message;
using Zorvane::TranslateEvent;

namespace
{

SDL_Event Key(Uint32 type, SDL_Scancode scancode, bool repeat = false)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

} // namespace

TEST(Messages, VirtualKeyCodes)
{
    const struct
    {
        SDL_Scancode Scancode;
        uint32_t Code;
    } cases[] = {
        {SDL_SCANCODE_A, 65},     {SDL_SCANCODE_D, 68},      {SDL_SCANCODE_E, 69},
        {SDL_SCANCODE_F, 70},     {SDL_SCANCODE_Q, 81},      {SDL_SCANCODE_W, 87},
        {SDL_SCANCODE_Z, 90},     {SDL_SCANCODE_0, 48},      {SDL_SCANCODE_1, 49},
        {SDL_SCANCODE_9, 57},     {SDL_SCANCODE_SPACE, 32},  {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_LEFT, 37},  {SDL_SCANCODE_UP, 38},     {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},  {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_F1, 0x70},
        {SDL_SCANCODE_F12, 0x7B}, {SDL_SCANCODE_KP_0, 0x60}, {SDL_SCANCODE_LSHIFT, 16},
        {SDL_SCANCODE_RCTRL, 17}, {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zorvane::VirtualKeyFromScancode(c.Scancode), c.Code) << SDL_GetScancodeName(c.Scancode);
}

TEST(Messages, EventTable)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 399;
    motion.motion.y = 299;
    motion.motion.state = SDL_BUTTON_LMASK;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    wheel.wheel.mouseX = 5;
    wheel.wheel.mouseY = 6;
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    const struct
    {
        const char* Name;
        SDL_Event Event;
        Message Expected;
    } cases[] = {
        {"key down", Key(SDL_KEYDOWN, SDL_SCANCODE_A), {256, 65, 1}},
        {"key repeat", Key(SDL_KEYDOWN, SDL_SCANCODE_A, true), {256, 65, 1u | 1u << 30}},
        {"key up", Key(SDL_KEYUP, SDL_SCANCODE_W), {257, 87, 0xC0000001u}},
        {"escape", Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), {256, 27, 1}},
        {"mouse move", motion, {512, 1, (299u << 16) | 399u}},
        {"left down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), {513, 1, (20u << 16) | 10u}},
        {"left up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20), {514, 0, (20u << 16) | 10u}},
        {"right up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 65535, 1), {517, 0, (1u << 16) | 65535u}},
        {"middle up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, 0), {520, 0, 0}},
        {"wheel towards the user", wheel, {522, uint32_t(uint16_t(-120)) << 16, (6u << 16) | 5u}},
        {"focus lost", focus, {8, 0, 0}},
        {"quit", quit, {16, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const auto messages = TranslateEvent(c.Event);
        ASSERT_EQ(messages.size(), 1u) << c.Name;
        EXPECT_EQ(messages[0].Number, c.Expected.Number) << c.Name;
        EXPECT_EQ(messages[0].First, c.Expected.First) << c.Name;
        EXPECT_EQ(messages[0].Second, c.Expected.Second) << c.Name;
    }
}

TEST(Messages, NegativeCoordinatesWrapToSixteenBits)
{
    EXPECT_EQ(Zorvane::PackPoint(-1, -2), 0xFFFEFFFFu);
    EXPECT_EQ(Zorvane::PackPoint(70000, 0), uint32_t(70000 & 0xFFFF));
}

TEST(Messages, EventsWithoutAWindowsMessageAreNotSent)
{
    SDL_Event unknownKey = Key(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN);
    SDL_Event extraButton = Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 1, 1);
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    SDL_Event stillWheel{};
    stillWheel.type = SDL_MOUSEWHEEL;
    stillWheel.wheel.x = 1;
    for (const SDL_Event& event : {unknownKey, extraButton, moved, stillWheel})
        EXPECT_TRUE(TranslateEvent(event).empty()) << event.type;
}

TEST(Messages, TypedTextBecomesUtf16Characters)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "a\xD0\xAF\xF0\x9F\x98\x80");
    const auto messages = TranslateEvent(text);
    ASSERT_EQ(messages.size(), 4u);
    const uint32_t expected[] = {'a', 0x042F, 0xD83D, 0xDE00};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(messages[i].Number, 258u);
        EXPECT_EQ(messages[i].First, expected[i]);
    }
}
