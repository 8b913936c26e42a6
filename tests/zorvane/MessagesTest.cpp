/*
 * Checks how SDL events turn into Windows-style messages with a number and two values, and which
 * key presses the window keeps for itself. Events are built by hand, passed straight to the
 * translating functions and compared with written-out results, so no window is opened. Most checks
 * run over tables whose rows do not depend on each other. The fullscreen keys are the exception:
 * their steps must run in order over one set of held keys, because what a release means depends on
 * the press before it.
 */
#include "Messages.h"

#include "Zorvane.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
    // A held key differs from a fresh press only in this field: in EventTable it turns the second
    // value from 1 into 1 | 1 << 30, which is 0x40000001.
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// The position ends up packed in the message's second value, x in the low half and y in the high
// half: (10, 20) gives (20 << 16) | 10, or 0x0014000A.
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

// Keys as a layout names them: the scancode of the key pressed, the keycode that SDL gives for it
// on that layout (SDL_GetKeyFromScancode), and the virtual-key code the program must receive.
struct LayoutKey
{
    SDL_Scancode Scancode;
    SDL_Keycode Key;
    // 0 marks a key without a code; the test then expects no message for its press or its release.
    uint32_t Code;
};

// Neither the keycode nor the scancode is enough alone, and the rows pin down which one decides.
// The quote character on the AZERTY key 4 must give '4', since the number row keeps its digits,
// while the same character on the Dvorak key at Q must give 0xDE. A Latin letter goes by its
// keycode, so SDLK_a at Q is 'A', but a Cyrillic one falls back to the position, so 0x439 at Q is
// 'Q'.
TEST(Messages, VirtualKeysFollowTheLayout)
{
    const struct
    {
        const char* Name;
        // A scancode may appear twice in one layout, as AZERTY's key 1 does with & and with 1;
        // both rows must give the same code.
        std::vector<LayoutKey> Keys;
    } layouts[] = {
        {"QWERTY",
         {{SDL_SCANCODE_A, SDLK_a, 'A'},
          {SDL_SCANCODE_D, SDLK_d, 'D'},
          {SDL_SCANCODE_E, SDLK_e, 'E'},
          {SDL_SCANCODE_F, SDLK_f, 'F'},
          {SDL_SCANCODE_Q, SDLK_q, 'Q'},
          {SDL_SCANCODE_W, SDLK_w, 'W'},
          {SDL_SCANCODE_Z, SDLK_z, 'Z'},
          {SDL_SCANCODE_1, SDLK_1, '1'},
          {SDL_SCANCODE_9, SDLK_9, '9'},
          {SDL_SCANCODE_0, SDLK_0, '0'},
          {SDL_SCANCODE_SPACE, SDLK_SPACE, 0x20},
          {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x1B},
          {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0xBA},
          {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0xDE}}},
        // French: A and Q, Z and W change places, M sits right of L, and the number row types
        // & é " ' ( - è _ ç à without Shift.
        {"AZERTY",
         {{SDL_SCANCODE_Q, SDLK_a, 'A'},
          {SDL_SCANCODE_A, SDLK_q, 'Q'},
          {SDL_SCANCODE_W, SDLK_z, 'Z'},
          {SDL_SCANCODE_Z, SDLK_w, 'W'},
          {SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
          {SDL_SCANCODE_M, SDLK_COMMA, 0xBC},
          {SDL_SCANCODE_D, SDLK_d, 'D'},
          {SDL_SCANCODE_E, SDLK_e, 'E'},
          {SDL_SCANCODE_F, SDLK_f, 'F'},
          {SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
          {SDL_SCANCODE_2, SDL_Keycode(0xE9), '2'}, // é
          {SDL_SCANCODE_4, SDLK_QUOTE, '4'},
          {SDL_SCANCODE_6, SDLK_MINUS, '6'},
          {SDL_SCANCODE_0, SDL_Keycode(0xE0), '0'}, // à
          {SDL_SCANCODE_1, SDLK_1, '1'},            // SDL may report the number row as digits
          {SDL_SCANCODE_SPACE, SDLK_SPACE, 0x20},
          {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x1B}}},
        {"Dvorak",
         {{SDL_SCANCODE_Q, SDLK_QUOTE, 0xDE},
          {SDL_SCANCODE_W, SDLK_COMMA, 0xBC},
          {SDL_SCANCODE_E, SDLK_PERIOD, 0xBE},
          {SDL_SCANCODE_R, SDLK_p, 'P'},
          {SDL_SCANCODE_A, SDLK_a, 'A'},
          {SDL_SCANCODE_S, SDLK_o, 'O'},
          {SDL_SCANCODE_D, SDLK_e, 'E'},
          {SDL_SCANCODE_F, SDLK_u, 'U'},
          {SDL_SCANCODE_H, SDLK_d, 'D'},
          {SDL_SCANCODE_Y, SDLK_f, 'F'},
          {SDL_SCANCODE_X, SDLK_q, 'Q'},
          {SDL_SCANCODE_COMMA, SDLK_w, 'W'},
          {SDL_SCANCODE_SLASH, SDLK_z, 'Z'},
          {SDL_SCANCODE_Z, SDLK_SEMICOLON, 0xBA},
          {SDL_SCANCODE_MINUS, SDLK_LEFTBRACKET, 0xDB},
          {SDL_SCANCODE_1, SDLK_1, '1'},
          {SDL_SCANCODE_0, SDLK_0, '0'},
          {SDL_SCANCODE_SPACE, SDLK_SPACE, 0x20},
          {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x1B}}},
        // Russian: letters outside ASCII are named by the key's position.
        {"ЙЦУКЕН",
         {{SDL_SCANCODE_Q, SDL_Keycode(0x439), 'Q'}, // й
          {SDL_SCANCODE_A, SDL_Keycode(0x444), 'A'}, // ф
          {SDL_SCANCODE_E, SDL_Keycode(0x443), 'E'}, // у
          {SDL_SCANCODE_1, SDLK_1, '1'},
          {SDL_SCANCODE_SPACE, SDLK_SPACE, 0x20},
          {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x1B}}},
        // Keys without a character are the same on every layout.
        {"any",
         {{SDL_SCANCODE_LEFT, SDLK_LEFT, 0x25},
          {SDL_SCANCODE_UP, SDLK_UP, 0x26},
          {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0x27},
          {SDL_SCANCODE_DOWN, SDLK_DOWN, 0x28},
          {SDL_SCANCODE_RETURN, SDLK_RETURN, 0x0D},
          {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0x0D},
          {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0x08},
          {SDL_SCANCODE_DELETE, SDLK_DELETE, 0x2E},
          {SDL_SCANCODE_F1, SDLK_F1, 0x70},
          {SDL_SCANCODE_F12, SDLK_F12, 0x7B},
          {SDL_SCANCODE_KP_0, SDLK_KP_0, 0x60},
          {SDL_SCANCODE_KP_9, SDLK_KP_9, 0x69},
          {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0x10},
          {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0x11},
          {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0}}},
    };
    for (const auto& layout : layouts)
        for (const LayoutKey& key : layout.Keys)
        {
            // The checks below are shared by every row, so a failure needs the layout and key
            // names to be traced back to its row.
            SCOPED_TRACE(std::string(layout.Name) + ", the key at " + SDL_GetScancodeName(key.Scancode));
            EXPECT_EQ(Zorvane::VirtualKeyFromKey(key.Key, key.Scancode), key.Code);
            // The key messages carry the same code.
            SDL_Event down = Key(SDL_KEYDOWN, key.Scancode);
            // Puts the row's keycode in place of the one Key got from SDL; otherwise the layouts
            // would all be tested with SDL's current one.
            down.key.keysym.sym = key.Key;
            // The release is a copy of the finished press, so both carry the same keycode and
            // scancode and differ only in type.
            SDL_Event up = down;
            up.type = SDL_KEYUP;
            const auto messages = TranslateEvent(down), released = TranslateEvent(up);
            if (key.Code == 0)
                EXPECT_TRUE(messages.empty() && released.empty());
            else
            {
                // Stops the test here when the count is wrong, since the lines below index the
                // first message of each list.
                ASSERT_EQ(messages.size(), 1u);
                ASSERT_EQ(released.size(), 1u);
                // The second value follows the Windows lParam for keys: 1 in the low bits is the
                // repeat count. A release also sets bit 30 (the key was down before) and bit 31
                // (it is going up), so 0x40000000 + 0x80000000 + 1 gives 0xC0000001.
                EXPECT_EQ(messages[0], (Message{ZV_WM_KEYDOWN, key.Code, 1}));
                EXPECT_EQ(released[0], (Message{ZV_WM_KEYUP, key.Code, 0xC0000001u}));
            }
        }
}

// Message numbers stand here as plain figures, not as ZV_WM_ names, so a constant changed by
// mistake fails this test even if the translation still uses it consistently.
TEST(Messages, EventTable)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 399;
    motion.motion.y = 299;
    // The held left button must arrive as 1 in the first value of the move message, the same flag
    // a left press carries; a left release carries 0, because the button is no longer down.
    motion.motion.state = SDL_BUTTON_LMASK;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // One notch towards the user is -1 in SDL and -120 in Windows units. It travels in the high
    // half of the first value: uint16_t(-120) is 0xFF88, so the whole value is 0xFF880000.
    wheel.wheel.y = -1;
    wheel.wheel.mouseX = 5;
    wheel.wheel.mouseY = 6;
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Closing arrives as message 16, WM_CLOSE, and not as WM_QUIT, which is 18.
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    const struct
    {
        const char* Name;
        SDL_Event Event;
        // Number, first value, second value. The right-button row uses x = 65535, the largest that
        // fits in the low half, to show that it does not spill into y, which stays 1.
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
        // The fields are compared one at a time so that a failure shows which of them is wrong.
        EXPECT_EQ(messages[0].Number, c.Expected.Number) << c.Name;
        EXPECT_EQ(messages[0].First, c.Expected.First) << c.Name;
        EXPECT_EQ(messages[0].Second, c.Expected.Second) << c.Name;
    }
}

// F11 and Alt+Enter are the window's: a press toggles once, its repeats and its release are taken,
// also when Alt was let go first or Ctrl pressed meanwhile; the program's own keys, a fullscreen
// key pressed again on its own, and a new press after a lost release are the program's.
TEST(Messages, FullscreenKeysAndTheirReleasesAreTheWindows)
{
    using Zorvane::FullscreenKey;
    // The keys by their US names: without a display SDL knows no layout.
    const auto key = [](Uint32 type, SDL_Scancode scancode, Uint16 mod, bool repeat = false)
    {
        SDL_Event event = Key(type, scancode, repeat);
        // Return and A have characters as keycodes. F11 and keypad Enter have none, and SDL forms
        // their keycodes from the scancode with bit 30 set: F11 is 68, so 0x40000044.
        event.key.keysym.sym = scancode == SDL_SCANCODE_RETURN ? SDLK_RETURN
                               : scancode == SDL_SCANCODE_A    ? SDLK_a
                                                               : SDL_SCANCODE_TO_KEYCODE(scancode);
        // The modifiers held at the moment of this event, not those at the key's first press; the
        // cases change them between press and release.
        event.key.keysym.mod = mod;
        return event;
    };
    struct Step
    {
        SDL_Event Event;
        // Toggle switches the window's mode, Taken swallows the event without switching, and None
        // leaves it to the program.
        FullscreenKey Expected;
    };
    const struct
    {
        const char* Name;
        // The order matters: the release of Enter without Alt is Taken right after an Alt+Enter
        // press, but None after a plain one.
        std::vector<Step> Steps;
    } cases[] = {
        {"F11 pressed, held and released",
         {{key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NUM), FullscreenKey::Toggle},
          {key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NUM, true), FullscreenKey::Taken},
          {key(SDL_KEYUP, SDL_SCANCODE_F11, KMOD_NUM), FullscreenKey::Taken}}},
        {"Alt let go before Enter",
         {{key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), FullscreenKey::Toggle},
          {key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE), FullscreenKey::Taken},
          {key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE), FullscreenKey::None},
          {key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE), FullscreenKey::None}}},
        {"Enter held on after Alt was let go",
         {{key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), FullscreenKey::Toggle},
          {key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE, true), FullscreenKey::Taken},
          {key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE), FullscreenKey::Taken}}},
        {"the release lost, Enter pressed anew",
         {{key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), FullscreenKey::Toggle},
          {key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE), FullscreenKey::None},
          {key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE), FullscreenKey::None}}},
        {"right Alt let go before keypad Enter, another key released meanwhile",
         {{key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT), FullscreenKey::Toggle},
          {key(SDL_KEYUP, SDL_SCANCODE_A, KMOD_NONE), FullscreenKey::None},
          {key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER, KMOD_NONE), FullscreenKey::Taken}}},
        {"Ctrl pressed before F11 is let go",
         {{key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE), FullscreenKey::Toggle},
          {key(SDL_KEYUP, SDL_SCANCODE_F11, KMOD_LCTRL), FullscreenKey::Taken}}},
        {"the program's keys",
         {{key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE), FullscreenKey::None},
          {key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_LSHIFT), FullscreenKey::None},
          {key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_LCTRL), FullscreenKey::None},
          {key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE), FullscreenKey::None}}},
    };
    for (const auto& c : cases)
    {
        // Carries the memory of taken presses from one step to the next; a fresh set for each case
        // keeps one case from affecting another.
        std::set<SDL_Scancode> keysDown;
        for (std::size_t step = 0; step < c.Steps.size(); ++step)
            EXPECT_EQ(Zorvane::TakeFullscreenKey(c.Steps[step].Event.key, keysDown), c.Steps[step].Expected)
                << c.Name << ", step " << step;
        // A key left in the set would cost the program a later release. The last case presses
        // Shift+F11 without releasing it, so this also shows that keys passed to the program are
        // not recorded.
        EXPECT_TRUE(keysDown.empty()) << c.Name;
    }
}

TEST(Messages, NegativeCoordinatesWrapToSixteenBits)
{
    // Each coordinate is cut to its low 16 bits before packing: -1 becomes 0xFFFF in the low half
    // and -2 becomes 0xFFFE in the high half.
    EXPECT_EQ(Zorvane::PackPoint(-1, -2), 0xFFFEFFFFu);
    // 70000 is 0x11170, so 0x1170 (4464) remains. Without the cut, the extra bit would land in the
    // high half and change y from 0 to 1.
    EXPECT_EQ(Zorvane::PackPoint(70000, 0), uint32_t(70000 & 0xFFFF));
}

// An empty list is the expected answer here, not an error: the caller simply has nothing to pass
// on.
TEST(Messages, EventsWithoutAWindowsMessageAreNotSent)
{
    SDL_Event unknownKey = Key(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN);
    SDL_Event extraButton = Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 1, 1);
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    SDL_Event stillWheel{};
    stillWheel.type = SDL_MOUSEWHEEL;
    // Only the sideways movement is set; the wheel message reports vertical steps, so this event
    // must yield nothing.
    stillWheel.wheel.x = 1;
    for (const SDL_Event& event : {unknownKey, extraButton, moved, stillWheel})
        EXPECT_TRUE(TranslateEvent(event).empty()) << event.type;
}

// The seven UTF-8 bytes hold three characters but must give four messages, one per UTF-16 unit.
// The last character, U+1F600, lies above 0xFFFF and needs a surrogate pair: 0x1F600 - 0x10000 is
// 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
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
        // 258 is WM_CHAR; the high surrogate must come before the low one, or the receiver cannot
        // join them.
        EXPECT_EQ(messages[i].Number, 258u);
        EXPECT_EQ(messages[i].First, expected[i]);
    }
}
